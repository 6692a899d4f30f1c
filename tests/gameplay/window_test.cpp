// A level as the player sees it: the whole game in the harness on a real
// window (Mesa under the test's own X server) with the real renderer and
// pictures, playing story level 1 and endless level 9 for a second; the
// frame is read back before the swap. Set WENDLEFOSS_SCREENSHOTS to a folder to keep the pictures
// (gameplay_story1.png, gameplay_endless9.png); a failing test writes its
// picture to the working folder.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/myapp.h"
#include "modules/tarn/app.h"
#include "tests/support/gameplay_driver.h"

namespace {

struct Rgb {
  int r, g, b;
};

GameHarness::Options OnARealWindow() {
  GameHarness::Options options;
  options.real_window = true;
  return options;
}

class RealWindow : public testing::Test {
 protected:
  RealWindow() : game_(OnARealWindow()) {}
  void SetUp() override {
    game_.Boot();
    app_ = &game_.app();
  }
  void TearDown() override {
    if (HasFailure()) Save((previous_ / shot_).string());
  }

  void Frame() {
    game_.Update();
    game_.Render();
    ReadBack();
  }

  void ReadBack() {
    width_ = bb_app_DeviceWidth();
    height_ = bb_app_DeviceHeight();
    std::vector<unsigned char> bottom_up(static_cast<size_t>(width_) * height_ * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, bottom_up.data());
    pixels_.resize(bottom_up.size());
    const size_t row = static_cast<size_t>(width_) * 3;
    for (int y = 0; y < height_; ++y) {
      std::copy_n(bottom_up.data() + (height_ - 1 - y) * row, row, pixels_.data() + y * row);
    }
  }

  Rgb At(int x, int y) const {
    const unsigned char* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 3;
    return {p[0], p[1], p[2]};
  }

  void Save(const std::string& path) const {
    if (!pixels_.empty()) stbi_write_png(path.c_str(), width_, height_, 3, pixels_.data(), width_ * 3);
  }

  // Loads the assets, starts a game of the type on the level, plays a
  // second of it (steps right, then a jump) and reads the frame back.
  void StartAndPlay(int game_type, int level) {
    for (int i = 0; i < 400 && app_->Q_Loader != 0; ++i) Frame();
    ASSERT_EQ(app_->Q_Loader, 0) << "assets loaded";
    app_->Set[5] = 0;
    app_->GameType = game_type;
    app_->GameMode = kModeNewGame;
    Frame();
    app_->Level = level;
    app_->p_GetLevel(level);
    for (int i = 0; i < 60; ++i) {
      StepGameplay(*app_, i < 40 ? kHoldRight : kHoldJump);
      game_.Render();
    }
    ReadBack();
  }

  void Keep(const std::string& name) {
    shot_ = name;
    if (const char* folder = std::getenv("WENDLEFOSS_SCREENSHOTS")) Save((std::filesystem::path(folder) / name).string());
  }

  std::string shot_ = "gameplay.png";
  // Where a failing test leaves its picture: the folder the test started in,
  // taken before the harness moves to a folder of its own.
  const std::filesystem::path previous_ = std::filesystem::current_path();
  GameHarness game_;
  c_MyApp* app_ = nullptr;
  std::vector<unsigned char> pixels_;
  int width_ = 0, height_ = 0;
};

bool Near(const Rgb& got, int r, int g, int b) {
  return std::abs(got.r - r) <= 3 && std::abs(got.g - g) <= 3 && std::abs(got.b - b) <= 3;
}

}  // namespace

TEST_F(RealWindow, StoryLevelOne) {
  StartAndPlay(2, 1);
  Keep("gameplay_story1.png");
  // Orange (the level's ink 2) across the top, magenta (ink 7) down the
  // sides, the play field's dark orange background inside.
  EXPECT_TRUE(Near(At(320, 5), 255, 175, 80));
  EXPECT_TRUE(Near(At(10, 200), 255, 80, 255));
  EXPECT_TRUE(Near(At(630, 200), 255, 80, 255));
  const Rgb inside = At(320, 60);
  EXPECT_LT(inside.r + inside.g + inside.b, 3 * 255 / 2) << "the field is darker than its frame";
}

TEST_F(RealWindow, CentralCavern) {
  StartAndPlay(1, 9);
  Keep("gameplay_endless9.png");
  // Red (ink 1) across the top, blue (ink 6) down the sides.
  EXPECT_TRUE(Near(At(320, 5), 255, 80, 80));
  EXPECT_TRUE(Near(At(10, 200), 120, 120, 255));
}
