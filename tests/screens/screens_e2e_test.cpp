// The real executable under the test's own X server, played with xdotool as
// a player would: from the title menu into a game, pause, change the sound
// mode, quit, and find the new sound mode and the entered score in the
// saved state. Screenshots of the menu, a level, the pause panel and the
// game-over overlay go to the build folder's screenshots/ for a look.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "game/state_text.h"
#include "tests/graphics/fixtures.h"
#include "tests/support/game_process.h"
#include "tests/support/x11_close.h"
#include "tests/support/xdotool.h"

namespace {

constexpr int kType1Last = state_text::kLastTenOffset;  // the endless game's last 10

void Xdotool(const std::string& arguments) {
  ASSERT_TRUE(RunXdotool(arguments)) << "xdotool " << arguments;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class PlayedGame : public testing::Test {
 protected:
  void SetUp() override {
    const char* name = std::getenv("DISPLAY");
    ASSERT_NE(name, nullptr);
    display_ = OpenGameDisplay(name);
    ASSERT_NE(display_, nullptr);
    std::filesystem::create_directories(WENDLEFOSS_SCREENSHOTS);
  }
  void TearDown() override {
    if (pid_ > 0) {
      if (window_) SendCloseRequest(display_, window_);
      const Finished run = WaitForGame(pid_, output_, std::chrono::seconds(10));
      std::printf("game output:\n%s\n", run.output.c_str());
    }
    if (display_) XCloseDisplay(display_);
  }
  void Start() {
    pid_ = StartGame(WENDLEFOSS_EXE, std::getenv("DISPLAY"), &output_, folder_.path());
    ASSERT_GT(pid_, 0);
    window_ = WaitForGameWindow(display_);
    ASSERT_NE(window_, 0u) << "the game's window never appeared";
    Xdotool("search --sync --onlyvisible --name '^Wendlefoss$' windowfocus --sync %1");
  }
  std::vector<Rgb8> Capture(const char* screenshot) {
    int width = 0, height = 0;
    std::vector<Rgb8> pixels = CaptureWindow(display_, window_, &width, &height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    std::vector<unsigned char> rgb;
    for (const Rgb8& p : pixels) rgb.insert(rgb.end(), {p.r, p.g, p.b});
    const std::string path = std::string(WENDLEFOSS_SCREENSHOTS) + "/" + screenshot;
    if (!pixels.empty()) stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3);
    return pixels;
  }
  // Captures the window until check(pixels) holds; empty after the limit.
  template <typename Check>
  std::vector<Rgb8> WaitForPicture(Check check, int limit_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (std::chrono::steady_clock::now() < deadline) {
      int width = 0, height = 0;
      std::vector<Rgb8> pixels = CaptureWindow(display_, window_, &width, &height);
      if (pixels.size() == 640u * 480u && check(pixels)) return pixels;
      Sleep(20);
    }
    return {};
  }
  // The saved state once check(content) holds; false after the limit.
  template <typename Check>
  bool WaitForState(Check check, int limit_ms, state_text::StateContent* content) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (std::chrono::steady_clock::now() < deadline) {
      *content = state_text::StateContent();
      const String text = String::FromUtf8(ReadFile(folder_.File(".marmoxstate")));
      const state_text::LoadReport report = state_text::DecodeState(text, *content);
      if (report.settings == state_text::SectionResult::kLoaded &&
          report.scores[0] == state_text::SectionResult::kLoaded && check(*content)) {
        return true;
      }
      Sleep(20);
    }
    return false;
  }
  // Waits until the loading screen has gone and the menu has slid in.
  void WaitForMenu() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      int width = 0, height = 0;
      const std::vector<Rgb8> pixels = CaptureWindow(display_, window_, &width, &height);
      if (!pixels.empty() && Near(pixels[0], 0, 0, 176)) break;
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the title menu never showed";
      Sleep(20);
    }
    Sleep(800);  // 32 updates of sliding in
  }
  // The game polls keys and the pointer once an update, so a press shorter
  // than a slow update (a loaded machine, the checked build) can go unseen:
  // these hold the key or the button until done() says the game has acted.
  template <typename Done>
  bool HoldKeyUntil(const std::string& key, Done done) {
    Xdotool("keydown " + key);
    const bool acted = done();
    Xdotool("keyup " + key);
    return acted;
  }
  template <typename Done>
  bool ClickUntil(int x, int y, Done done) {
    MoveTo(x, y);
    Xdotool("mousedown 1");
    const bool acted = done();
    Xdotool("mouseup 1");
    Sleep(80);
    return acted;
  }
  // A click at (x, y) of the 640 x 480 window, which is the virtual screen.
  void ClickAt(int x, int y) {
    MoveTo(x, y);
    Xdotool("mousedown 1");
    Sleep(80);
    Xdotool("mouseup 1");
    Sleep(80);
  }
  void MoveTo(int x, int y) {
    Xdotool("mousemove --window " + std::to_string(window_) + " " + std::to_string(x) + " " + std::to_string(y));
    Sleep(50);
  }

  TempFolder folder_;
  Display* display_ = nullptr;
  pid_t pid_ = -1;
  int output_ = -1;
  Window window_ = 0;
};

TEST_F(PlayedGame, MenuGamePauseSoundModeQuitAndTheStateKeepsThem) {
  // Earlier games in the endless last 10, so the new entry shows by the shift.
  state_text::StateContent before;
  before.set[state_text::kSoundMode] = 1;
  for (int i = 0; i < 10; ++i) before.high[kType1Last + i] = 5 + i;
  const String seed = state_text::EncodeState(before);
  {
    std::ofstream file(folder_.File(".marmoxstate"), std::ios::binary);
    file << seed.ToUtf8();
  }

  Start();
  WaitForMenu();
  const std::vector<Rgb8> menu = Capture("menu.png");
  ASSERT_FALSE(menu.empty());
  // The clear colour (0, 0, 80) with alpha -1 comes out as an opaque
  // (0, 0, 176); the side bar darkens it by its 0.45 black.
  EXPECT_TRUE(Near(menu[5 * 640 + 5], 0, 0, 176));
  EXPECT_TRUE(Near(menu[240 * 640 + 600], 0, 0, 97));

  auto level = [](const std::vector<Rgb8>& p) { return !Near(p[5 * 640 + 5], 0, 0, 176); };
  ASSERT_TRUE(HoldKeyUntil("Return", [&] { return !WaitForPicture(level, 5000).empty(); }))  // endless
      << "no game started";
  Sleep(1000);
  Capture("level.png");

  // The panel's orange body across the middle, under the shade, once it
  // has slid in to rest (13 updates).
  auto panel_at_rest = [](const std::vector<Rgb8>& p) {
    const Rgb8 body = p[290 * 640 + 230];  // below the body until it rests at 248
    return body.r > body.b + 60;
  };
  ASSERT_TRUE(HoldKeyUntil("Escape", [&] { return !WaitForPicture(panel_at_rest, 5000).empty(); }))
      << "no pause panel";
  Sleep(100);
  Capture("pause_panel.png");

  state_text::StateContent changed;
  EXPECT_TRUE(ClickUntil(460, 184,  // the sound button: music and effects -> effects only
                         [&] {
                           return WaitForState(
                               [](const state_text::StateContent& c) { return c.set[state_text::kSoundMode] == 2; },
                               5000, &changed);
                         }))
      << "the new sound mode was not saved at once";

  // The overlay's yellow bar grows in from the left edge at 0.45 of the height.
  auto bar = [](const std::vector<Rgb8>& p) {
    const Rgb8 left = p[216 * 640 + 8];
    return left.r > 100 && left.g > 100 && left.b < 60;
  };
  ASSERT_TRUE(ClickUntil(180, 184, [&] { return !WaitForPicture(bar, 5000).empty(); }))  // quit
      << "no game-over overlay";
  Sleep(300);
  Capture("game_over.png");

  // The game's score heads the endless last 10 and the oldest drops out.
  state_text::StateContent after;
  EXPECT_TRUE(WaitForState([](const state_text::StateContent& c) { return c.high[kType1Last + 1] == 5; }, 10000,
                           &after))
      << "the score was not entered";
  EXPECT_EQ(after.set[state_text::kSoundMode], 2);
  EXPECT_EQ(after.high[kType1Last], 0);  // quit before scoring
  for (int i = 1; i < 10; ++i) EXPECT_EQ(after.high[kType1Last + i], 4 + i) << i;
  const std::string saved = ReadFile(folder_.File(".marmoxstate"));
  Sleep(500);  // the menu has faded back in

  // Back on the menu, Escape quits with status 0 and writes nothing more.
  Finished run;
  HoldKeyUntil("Escape", [&] {
    run = WaitForGame(pid_, output_, std::chrono::seconds(10));
    return true;
  });
  pid_ = -1;
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ReadFile(folder_.File(".marmoxstate")), saved);
}

TEST_F(PlayedGame, TheCogsOptionsAndTheBadgePanelOpenAndCloseAgain) {
  Start();
  WaitForMenu();
  auto wheel_shown = [](const std::vector<Rgb8>& p) {
    const Rgb8 cog = p[416 * 640 + 38];  // the cog's red hub over the blue
    return cog.r > 150 && cog.b < 100;
  };
  ASSERT_FALSE(WaitForPicture(wheel_shown, 2000).empty()) << "no cog in the wheel's hub";

  // the cog: the options state hides the wheel
  ASSERT_TRUE(ClickUntil(38, 416, [&] {
    return !WaitForPicture([&](const std::vector<Rgb8>& p) { return !wheel_shown(p); }, 5000).empty();
  })) << "the wheel stayed";
  Capture("options.png");
  // any click goes back to the wheel
  ASSERT_TRUE(ClickUntil(320, 240, [&] { return !WaitForPicture(wheel_shown, 5000).empty(); }))
      << "the options state was not left";

  ClickAt(600, 100);  // the side bar takes the focus ...
  ClickAt(600, 100);  // ... and a second click opens the badge panel
  auto panel = [](const std::vector<Rgb8>& p) {
    const Rgb8 middle = p[240 * 640 + 320];  // dark red over the menu
    return middle.r > middle.g + 40 && middle.r > middle.b + 20 && middle.r < 160;
  };
  ASSERT_FALSE(WaitForPicture(panel, 5000).empty()) << "no badge panel";
  Capture("badge_panel.png");
  // Escape closes the panel; the game goes on
  ASSERT_TRUE(HoldKeyUntil("Escape", [&] {
    return !WaitForPicture([&](const std::vector<Rgb8>& p) { return !panel(p); }, 5000).empty();
  })) << "the badge panel stayed";

  // The Play arrow gives the focus back to the wheel and starts
  auto level = [](const std::vector<Rgb8>& p) { return !Near(p[5 * 640 + 5], 0, 0, 176); };
  EXPECT_TRUE(ClickUntil(570, 432, [&] { return !WaitForPicture(level, 5000).empty(); })) << "no game started";
}

}  // namespace
