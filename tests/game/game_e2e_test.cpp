// The real executable under the test's own X server: what the player sees
// while it loads, and the save it makes when another window takes the focus.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/graphics/fixtures.h"
#include "tests/support/game_process.h"
#include "tests/support/x11_close.h"

namespace {

bool Near(const Rgb8& p, int r, int g, int b) {
  return std::abs(p.r - r) <= 2 && std::abs(p.g - g) <= 2 && std::abs(p.b - b) <= 2;
}

// The running game in a private working folder, its window found.
class RunningGame : public testing::Test {
 protected:
  void SetUp() override {
    const char* name = std::getenv("DISPLAY");
    ASSERT_NE(name, nullptr);
    display_ = XOpenDisplay(name);
    ASSERT_NE(display_, nullptr);
    pid_ = StartGame(WENDLEFOSS_EXE, name, &output_, folder_.path());
    ASSERT_GT(pid_, 0);
    window_ = WaitForGameWindow(display_);
    ASSERT_NE(window_, 0u) << "the game's window never appeared";
  }
  void TearDown() override {
    if (pid_ > 0) {
      if (window_) SendCloseRequest(display_, window_);
      Finished run = WaitForGame(pid_, output_, std::chrono::seconds(10));
      EXPECT_EQ(run.status, 0) << run.output;
    }
    if (display_) XCloseDisplay(display_);
  }

  TempFolder folder_;
  Display* display_ = nullptr;
  pid_t pid_ = -1;
  int output_ = -1;
  Window window_ = 0;
};

TEST_F(RunningGame, TheLoadingScreenIsOnTheWindow) {
  // The loader takes well under a second; catch it at work.
  std::vector<Rgb8> pixels;
  int width = 0, height = 0;
  bool seen = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!seen && std::chrono::steady_clock::now() < deadline) {
    pixels = CaptureWindow(display_, window_, &width, &height);
    seen = !pixels.empty() && Near(pixels[0], 40, 40, 80);
    if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(seen) << "no frame cleared with the loading screen's dark blue";
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 480);
  // The orange band at 70 % over the blue, across the middle fifth.
  EXPECT_TRUE(Near(pixels[240 * width + 4], 187, 124, 66));
  EXPECT_TRUE(Near(pixels[100 * width + 4], 40, 40, 80));
  if (const char* shots = std::getenv("WENDLEFOSS_SCREENSHOTS")) {
    std::vector<unsigned char> rgb;
    for (const Rgb8& p : pixels) rgb.insert(rgb.end(), {p.r, p.g, p.b});
    stbi_write_png((std::string(shots) + "/loading_screen.png").c_str(), width, height, 3, rgb.data(), width * 3);
  }
}

}  // namespace
