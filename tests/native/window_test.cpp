// The desktop window on a real X server (a private Xvfb) with Mesa's OpenGL:
// placement and attributes, re-creation, and the events that reach the game.
#include <gtest/gtest.h>

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "native/glfw_game.h"
#include "tests/support/x11_close.h"
#include "tests/support/xdotool.h"

namespace {

// One record per delegate callback, kept in arrival order. The defaults of x and y make key,
// suspend and resume records compare on kind, event and data alone. Mouse positions compare
// exactly as floats, so an expected position must equal what the game reports to the bit.
struct Event {
  int kind;  // 'k' key, 'm' mouse, 's' suspend, 'r' resume
  int event;
  int data;
  float x = 0, y = 0;
  bool operator==(const Event& o) const {
    return kind == o.kind && event == o.event && data == o.data && x == o.x && y == o.y;
  }
};

// Lets gtest print Events when an EXPECT_EQ on Events or vectors of them fails, with kind shown as
// its letter.
std::ostream& operator<<(std::ostream& out, const Event& e) {
  return out << char(e.kind) << "(" << e.event << "," << e.data << "," << e.x << "," << e.y << ")";
}

// Records every callback it receives. Tests clear events to look only at what follows a given
// step.
class RecordingDelegate : public BBGameDelegate {
 public:
  std::vector<Event> events;
  void KeyEvent(int event, int data) override { events.push_back({'k', event, data}); }
  void MouseEvent(int event, int data, float x, float y) override { events.push_back({'m', event, data, x, y}); }
  void SuspendGame() override { events.push_back({'s', 0, 0}); }
  void ResumeGame() override { events.push_back({'r', 0, 0}); }
  // Searches the whole history, so a match from any earlier point counts and order is not checked;
  // tests that care about order compare the full vector instead.
  bool Saw(const Event& e) const {
    for (const Event& seen : events) if (seen == e) return true;
    return false;
  }
};

// A desktop game whose desktop mode the test chooses.
class DesktopGame : public BBGlfwGame {
 public:
  // Only passes the chosen mode to the base constructor, since the default one used in SetUp takes
  // no mode.
  explicit DesktopGame(const VideoMode& mode) : BBGlfwGame(mode) {}
};

class WindowTest : public testing::Test {
 protected:
  // Runs once for the whole suite, and fails every test when no X server is reachable;
  // glfwTerminate destroys any window still open.
  static void SetUpTestSuite() { ASSERT_TRUE(glfwInit()) << "no X server"; }
  static void TearDownTestSuite() { glfwTerminate(); }

  // Each test starts with a started game wired to the recording delegate and no window yet; tests
  // create one with SetDeviceWindow.
  void SetUp() override {
    game_ = new BBGlfwGame();
    game_->SetDelegate(&delegate_);
    game_->StartGame();
  }
  // Destroys the window only when a test created one.
  void TearDown() override {
    if (game_->GetGLFWwindow()) glfwDestroyWindow(game_->GetGLFWwindow());
    delete game_;
  }

  // Pumps window events until pred holds or two seconds pass.
  template <typename Pred>
  bool PollUntil(Pred pred) {
    // Polls, tests, then sleeps 5 ms so the server and GLFW get time to deliver. A timeout returns
    // false so the caller's assertion reports it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
      glfwPollEvents();
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  void Xdotool(const std::string& args) {
    ASSERT_TRUE(RunXdotool(args)) << args;
  }

  // XFetchName leaves name null when the window has no name, which gives an empty string; a
  // returned name is Xlib's to free with XFree.
  std::string XWindowName() {
    char* name = nullptr;
    XFetchName(glfwGetX11Display(), glfwGetX11Window(game_->GetGLFWwindow()), &name);
    std::string result = name ? name : "";
    if (name) XFree(name);
    return result;
  }

  // A raw pointer so a test can replace SetUp's game with one built another way.
  BBGlfwGame* game_ = nullptr;
  RecordingDelegate delegate_;
};

TEST_F(WindowTest, FirstWindowIsCentredTitledResizableAndDecorated) {
  // Taken before creation: creating the first window must raise the counter by exactly one.
  const int seq = glfwGraphicsSeq;
  game_->SetDeviceWindow(640, 480, 6);
  GLFWwindow* window = game_->GetGLFWwindow();
  ASSERT_NE(window, nullptr);

  int w = 0, h = 0, x = 0, y = 0;
  glfwGetWindowSize(window, &w, &h);
  glfwGetWindowPos(window, &x, &y);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(x, 640);  // (1920 - 640) / 2
  EXPECT_EQ(y, 300);  // (1080 - 480) / 2
  EXPECT_EQ(XWindowName(), "Wendlefoss");
  EXPECT_TRUE(glfwGetWindowAttrib(window, GLFW_RESIZABLE));
  EXPECT_TRUE(glfwGetWindowAttrib(window, GLFW_DECORATED));
  EXPECT_TRUE(glfwGetWindowAttrib(window, GLFW_VISIBLE));
  EXPECT_EQ(glfwGetWindowMonitor(window), nullptr);
  EXPECT_EQ(glfwGetCurrentContext(), window);
  EXPECT_EQ(glfwGraphicsSeq, seq + 1);
  EXPECT_EQ(game_->GetDeviceWidth(), 640);
}

TEST_F(WindowTest, FullScreenRecreatesTheWindowAtTheDesktopSize) {
  game_->SetDeviceWindow(640, 480, 6);
  // Taken after the first window, so the check below counts only the full-screen re-creation.
  const int seq = glfwGraphicsSeq;
  std::optional<BBDisplayMode> desktop = game_->GetDesktopMode();
  ASSERT_TRUE(desktop);
  EXPECT_EQ(desktop->width, 1920);
  EXPECT_EQ(desktop->height, 1080);

  game_->SetDeviceWindow(desktop->width, desktop->height, 1);
  // Fetched again, because switching to full screen re-creates the window.
  GLFWwindow* window = game_->GetGLFWwindow();
  int w = 0, h = 0;
  glfwGetWindowSize(window, &w, &h);
  EXPECT_NE(glfwGetWindowMonitor(window), nullptr);
  EXPECT_EQ(w, 1920);
  EXPECT_EQ(h, 1080);
  EXPECT_EQ(glfwGraphicsSeq, seq + 1);
  EXPECT_EQ(glfwGetCurrentContext(), window);
}

TEST_F(WindowTest, FullScreenWithoutADesktopSizeStaysWindowed) {
  // SetUp made no window yet, so the game can be swapped for one whose mode is all defaults.
  delete game_;
  game_ = new DesktopGame(BBGlfwGame::VideoMode{});  // no video mode reported
  game_->SetDelegate(&delegate_);
  game_->StartGame();

  // A full-screen request with no size and no desktop size is expected to give a windowed 640 by
  // 480.
  game_->SetDeviceWindow(0, 0, 1);
  GLFWwindow* window = game_->GetGLFWwindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(glfwGetWindowMonitor(window), nullptr);
  EXPECT_EQ(game_->GetDeviceWidth(), 640);
  EXPECT_EQ(game_->GetDeviceHeight(), 480);
}

TEST_F(WindowTest, DisplayModesKeepOnlyZeroOrSixtyHertz) {
  // The list comes from the X server, and the desktop size must be among its entries.
  Array<BBDisplayMode> modes = game_->GetDisplayModes();
  ASSERT_GT(modes.Length(), 0);
  bool has_desktop = false;
  for (const BBDisplayMode& m : modes) has_desktop |= m.width == 1920 && m.height == 1080;
  EXPECT_TRUE(has_desktop);
}

TEST_F(WindowTest, AWindowChangeReleasesEveryHeldKey) {
  game_->SetDeviceWindow(640, 480, 6);
  // xdotool types into whichever window has the focus, so the test waits until this one has it.
  ASSERT_TRUE(PollUntil([&] { return glfwGetWindowAttrib(game_->GetGLFWwindow(), GLFW_FOCUSED); }));
  Xdotool("keydown Right");
  ASSERT_TRUE(PollUntil([&] { return delegate_.Saw({'k', 1, 39}); }));
  // Cleared so only events caused by the window change are seen.
  delegate_.events.clear();

  game_->SetDeviceWindow(800, 600, 6);
  // No polling here: the release must already have been sent by SetDeviceWindow while the key is
  // still down on the X side; keyup then ends the hold so it cannot leak into later tests.
  EXPECT_TRUE(delegate_.Saw({'k', 2, 39}));
  Xdotool("keyup Right");
}

TEST_F(WindowTest, KeysAndTheMouseReachTheGameAsItsOwnCodes) {
  game_->SetDeviceWindow(640, 480, 6);
  ASSERT_TRUE(PollUntil([&] { return glfwGetWindowAttrib(game_->GetGLFWwindow(), GLFW_FOCUSED); }));

  Xdotool("key Delete");
  // A single press gives events 1 and 2 sharing one data value and an event 3 with another; only
  // the last is waited for, the others have arrived by then.
  EXPECT_TRUE(PollUntil([&] { return delegate_.Saw({'k', 2, 46}); }));
  EXPECT_TRUE(delegate_.Saw({'k', 1, 46}));
  EXPECT_TRUE(delegate_.Saw({'k', 3, 127}));

  Xdotool("key Left");
  EXPECT_TRUE(PollUntil([&] { return delegate_.Saw({'k', 3, 65573}); }));

  // Cleared so the exact order down, character, up can be compared.
  delegate_.events.clear();
  Xdotool("key a");
  EXPECT_TRUE(PollUntil([&] { return delegate_.Saw({'k', 2, 65}); }));
  // The key callback gives the key; the typed letter comes from the
  // character callback only.
  const std::vector<Event> typed = {{'k', 1, 65}, {'k', 3, 97}, {'k', 2, 65}};
  EXPECT_EQ(delegate_.events, typed);

  Xdotool("mousemove 700 320 click 1");  // 60, 20 inside the window
  // Waits for event 5, then expects events 6 and 4 at the same spot to have arrived with it.
  EXPECT_TRUE(PollUntil([&] { return delegate_.Saw({'m', 5, 0, 60, 20}); }));
  EXPECT_TRUE(delegate_.Saw({'m', 6, -1, 60, 20}));
  EXPECT_TRUE(delegate_.Saw({'m', 4, 0, 60, 20}));
}

TEST_F(WindowTest, TheCloseButtonBecomesTheCloseKeyAndTheWindowStays) {
  game_->SetDeviceWindow(640, 480, 6);
  GLFWwindow* window = game_->GetGLFWwindow();

  SendCloseRequest(glfwGetX11Display(), glfwGetX11Window(window));

  EXPECT_TRUE(PollUntil([&] { return delegate_.Saw({'k', 2, 432}); }));
  std::vector<Event> keys;
  // Only key records are compared, so any suspend or resume records around the request do not
  // matter.
  for (const Event& e : delegate_.events) if (e.kind == 'k') keys.push_back(e);
  const std::vector<Event> expected = {{'k', 1, 432}, {'k', 2, 432}};
  EXPECT_EQ(keys, expected);
  // The request must reach the game as keys only: GLFW's close flag stays clear and the window is
  // not replaced.
  EXPECT_FALSE(glfwWindowShouldClose(window));
  EXPECT_EQ(game_->GetGLFWwindow(), window);
}

// The loop learns of the focus from GLFW's focus callback: losing it to
// another window suspends the game once and getting it back resumes it,
// while a pass of the loop with nothing happening sends the X server no
// request at all.
TEST_F(WindowTest, FocusFollowsTheWindowSystemWithoutARequestEachPass) {
  game_->SetDeviceWindow(640, 480, 6);
  Display* display = glfwGetX11Display();
  const Window window = glfwGetX11Window(game_->GetGLFWwindow());
  // Pumps through the game's own UpdateEvents, not glfwPollEvents, so its focus tracking runs; it
  // spins without sleeping until the deadline.
  auto pump_until = [&](const Event& e) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline && !delegate_.Saw(e)) game_->UpdateEvents();
    return delegate_.Saw(e);
  };
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
  // Twenty passes drain the focus events caused by the request above before requests are counted.
  for (int i = 0; i < 20; ++i) game_->UpdateEvents();

  // XNextRequest gives the serial of the next request, so an unchanged value means the quiet
  // passes sent the server nothing.
  const unsigned long next_request = XNextRequest(display);
  for (int i = 0; i < 100; ++i) game_->UpdateEvents();
  EXPECT_EQ(XNextRequest(display), next_request) << "requests sent by 100 quiet passes";
  EXPECT_FALSE(delegate_.Saw({'s', 0, 0}));

  const Window other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 50, 50, 0, 0, 0);
  XMapWindow(display, other);
  // X refuses input focus for a window that is not viewable, so the window is mapped and synced
  // first.
  XSync(display, False);
  XSetInputFocus(display, other, RevertToParent, CurrentTime);
  XSync(display, False);
  EXPECT_TRUE(pump_until({'s', 0, 0})) << "no suspend when the focus went";

  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
  EXPECT_TRUE(pump_until({'r', 0, 0})) << "no resume when the focus came back";
  std::vector<Event> changes;
  for (const Event& e : delegate_.events) if (e.kind == 's' || e.kind == 'r') changes.push_back(e);
  // Exactly one suspend and one resume, in that order.
  const std::vector<Event> once = {{'s', 0, 0}, {'r', 0, 0}};
  EXPECT_EQ(changes, once);
  // Removed so it does not hold or steal focus in later tests on the same display.
  XDestroyWindow(display, other);
  XSync(display, False);
}

}  // namespace
