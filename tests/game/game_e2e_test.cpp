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
#include "tests/support/xdotool.h"

namespace {

// The save right after a first start: the defaults, the rules every load
// applies (pad position 64, 64, size 10, setting 14 set), the settings check
// 1483, and zeros for the badges, the score tables and their checks.
std::string FreshSaveText() {
  std::string text = "0|0|0|0|0|1|0|0|0|0|64|64|10|0|1|";
  for (int i = 0; i < 10; ++i) text += "0|";
  text += "1483|";
  for (int i = 0; i < 9 + 63; ++i) text += "0|";
  return text;
}

// Captures the window until its top-left pixel has the loading screen's
// dark blue and the pixel at the left end of the middle row its orange band
// (a frame laid out for this window: the first frame after a change of size
// still shows the previous layout); empty when none did within 5 seconds.
std::vector<Rgb8> CaptureLoadingScreen(Display* display, Window window, int* width, int* height) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    std::vector<Rgb8> pixels = CaptureWindow(display, window, width, height);
    if (!pixels.empty() && Near(pixels[0], 40, 40, 80) && Near(pixels[*height / 2 * *width + 4], 187, 124, 66)) {
      return pixels;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return {};
}

void SaveScreenshot(const std::vector<Rgb8>& pixels, int width, int height, const char* name) {
  const char* folder = std::getenv("WENDLEFOSS_SCREENSHOTS");
  if (!folder) return;
  std::vector<unsigned char> rgb;
  for (const Rgb8& p : pixels) rgb.insert(rgb.end(), {p.r, p.g, p.b});
  stbi_write_png((std::string(folder) + "/" + name).c_str(), width, height, 3, rgb.data(), width * 3);
}

// Focuses the game's window. The search can land on a window that F11 is
// just replacing, and the focus wait then gives up: try again.
bool FocusGame() {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (RunXdotool("search --sync --onlyvisible --name '^Wendlefoss$' windowfocus --sync %1")) return true;
  }
  return false;
}

// The running game in a private working folder, its window found.
class RunningGame : public testing::Test {
 protected:
  void SetUp() override {
    const char* name = std::getenv("DISPLAY");
    ASSERT_NE(name, nullptr);
    display_ = OpenGameDisplay(name);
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
  int width = 0, height = 0;
  const std::vector<Rgb8> pixels = CaptureLoadingScreen(display_, window_, &width, &height);
  ASSERT_FALSE(pixels.empty()) << "no frame showed the loading screen";
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 480);
  // The orange band at 70 % over the blue covers the middle fifth.
  EXPECT_TRUE(Near(pixels[100 * width + 4], 40, 40, 80));
  EXPECT_TRUE(Near(pixels[196 * width + 4], 187, 124, 66));
  EXPECT_TRUE(Near(pixels[284 * width + 4], 187, 124, 66));
  EXPECT_TRUE(Near(pixels[292 * width + 4], 40, 40, 80));
  SaveScreenshot(pixels, width, height, "loading_screen.png");
}

TEST_F(RunningGame, F11ReloadsBehindTheLoadingScreenAtTheDesktopSizeAndBack) {
  ASSERT_TRUE(FocusGame());
  std::this_thread::sleep_for(std::chrono::milliseconds(700));  // loaded
  ASSERT_TRUE(RunXdotool("key F11"));
  window_ = WaitForGameWindow(display_, 1920, 1080);
  ASSERT_NE(window_, 0u) << "no full-screen window";
  int width = 0, height = 0;
  const std::vector<Rgb8> pixels = CaptureLoadingScreen(display_, window_, &width, &height);
  ASSERT_FALSE(pixels.empty()) << "the loading screen did not come back laid out for the new size";
  // 640 x 360 of the virtual screen show, 3 pixels a unit: the band is
  // 432 to 648.
  EXPECT_TRUE(Near(pixels[428 * width + 4], 40, 40, 80));
  EXPECT_TRUE(Near(pixels[436 * width + 4], 187, 124, 66));
  EXPECT_TRUE(Near(pixels[644 * width + 4], 187, 124, 66));
  EXPECT_TRUE(Near(pixels[652 * width + 4], 40, 40, 80));
  SaveScreenshot(pixels, width, height, "loading_screen_full.png");

  ASSERT_TRUE(FocusGame());
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  ASSERT_TRUE(RunXdotool("key F11"));
  window_ = WaitForGameWindow(display_, 640, 480);
  ASSERT_NE(window_, 0u) << "no way back to the 640 x 480 window";
}

TEST_F(RunningGame, FocusingAnotherWindowSavesTheState) {
  XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
  XSync(display_, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  const std::string state_file = folder_.File(".marmoxstate");
  ASSERT_FALSE(std::filesystem::exists(state_file)) << "saved before losing the focus";

  Window other = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 100, 100, 0, 0, 0);
  XMapWindow(display_, other);
  XSync(display_, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  XSetInputFocus(display_, other, RevertToParent, CurrentTime);
  XSync(display_, False);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!std::filesystem::exists(state_file) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(std::filesystem::exists(state_file)) << "no save after the focus went";
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // written whole, then renamed: already complete
  std::ifstream file(state_file, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(), FreshSaveText());
  XDestroyWindow(display_, other);
  XSync(display_, False);
}

}  // namespace
