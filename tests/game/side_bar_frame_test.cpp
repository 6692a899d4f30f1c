// The title menu's side bar on a real window, as the README describes it.
// It is laid out for a screen 640 units wide: at 640 x 480, 1280 x 720 and
// full screen on the test's 1920 x 1080 desktop the score columns end a few
// units inside the window's right edge with their last digit whole, and the
// information panel that comes with the badge panel lies wholly right of
// the window.
#include <gtest/gtest.h>

#include <vector>

#include "game/screens/title_menu.h"
#include "modules/tarn/app.h"
#include "tests/graphics/read_back.h"
#include "tests/support/game_harness.h"

namespace {

// The title menu's clear colour as the window shows it.
bool IsBackground(const unsigned char* pixel) { return pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 176; }

// The latest update's queue drawn on the window and read back.
std::vector<unsigned char> Frame(GameHarness& game) {
  game.Render();
  return ReadBackFrame(bb_app_DeviceWidth(), bb_app_DeviceHeight());
}

// Runs of columns holding any drawn pixel, left to right: {first, last}.
std::vector<std::pair<int, int>> InkedColumns(const std::vector<unsigned char>& frame, int width, int height) {
  std::vector<bool> inked(width);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) inked[x] = inked[x] || !IsBackground(&frame[(y * width + x) * 4]);
  }
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < width; ++x) {
    if (!inked[x]) continue;
    if (!runs.empty() && runs.back().second == x - 1) {
      runs.back().second = x;
    } else {
      runs.push_back({x, x});
    }
  }
  return runs;
}

TEST(SideBarFrame, ScoreColumnsEndInsideTheRightEdgeAndTheInformationPanelIsOffScreen) {
  for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1280, 720}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    GameHarness::Options options;
    options.width = width;
    options.height = height;
    options.real_window = true;
    GameHarness game(options);
    game.Boot();
    ASSERT_GE(game.RunUntilLoaded(1000), 0);
    c_MyApp& app = game.app();
    for (int i = 0; i < 60; ++i) app.High[i] = 99999999;
    game.Run(40);  // slid in

    // The lists' glyphs alone: the columns of the last digit end within
    // eight units of the window's edge and are as many as those of the digit
    // before it.
    int kept = 0;
    for (int at = 0; at < app.sprtup; at += c_MyApp::kRecordFloats) {
      if (app.sprt[at] != app.Q_Font) continue;
      for (int slot = 0; slot < c_MyApp::kRecordFloats; ++slot) app.sprt[kept + slot] = app.sprt[at + slot];
      kept += c_MyApp::kRecordFloats;
    }
    app.sprtup = kept;
    const std::vector<std::pair<int, int>> digits = InkedColumns(Frame(game), width, height);
    ASSERT_GE(digits.size(), 2u);
    const auto [last_from, last_to] = digits.back();
    const auto [before_from, before_to] = digits[digits.size() - 2];
    const int scale = width / 640;
    EXPECT_LT(last_to, width - 1);
    EXPECT_GE(last_to, width - 1 - 8 * scale);
    EXPECT_EQ(last_to - last_from, before_to - before_from) << "the last digit is cut";

    // The information panel alone draws nothing inside the window.
    app.p_CLS2D(kNotGiven, 0, 0, 0);
    title_menu::DrawInfoPanel(app);
    ASSERT_GT(app.sprtup, 0);
    EXPECT_TRUE(InkedColumns(Frame(game), width, height).empty());
  }
}

}  // namespace
