// Real key presses, typed into a real window under a private X server with
// xdotool, reach the game's input module through the desktop game object's
// callbacks, the delegate and the input device.
#include <gtest/gtest.h>

#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "modules/tarn/app.h"
#include "modules/tarn/input.h"
#include "native/glfw_game.h"
#include "tests/support/xdotool.h"

namespace {

constexpr int kSpace = 32;
constexpr int kKeyA = 65;
constexpr int kLeft = 37;
constexpr int kF11 = 122;

// The application: runs what the test asks of it inside each update.
class ScriptedApp : public c_App {
 public:
  std::function<void()> on_update = [] {};
  int p_OnUpdate() override {
    on_update();
    return 0;
  }
};

// The real delegate, less the renderer, which this test does not need, and
// with an audio device on OpenAL's null output.
class InputOnlyDelegate : public c_GameDelegate {
 public:
  void StartGame() override {
    setenv("ALSOFT_DRIVERS", "null", 1);
    _audio = new gxtkAudio(gxtkAudio::kOpenOnFirstUse);
    _input = (new c_InputDevice())->m_new();
    bb_input_SetInputDevice(_input);
    bb_app_ValidateDeviceWindow(false);
  }
};

bool Xdotool(const std::string& args) { return RunXdotool(args); }

// The X server's key repeat, set as a player's keyboard may have it and put
// back as it was when the object goes.
class KeyRepeat {
 public:
  KeyRepeat(bool on, unsigned delay_ms = 250, unsigned interval_ms = 30) : display_(glfwGetX11Display()) {
    XKeyboardState state;
    XGetKeyboardControl(display_, &state);
    was_on_ = state.global_auto_repeat == AutoRepeatModeOn;
    XkbGetAutoRepeatRate(display_, XkbUseCoreKbd, &delay_, &interval_);
    Set(on, delay_ms, interval_ms);
  }
  ~KeyRepeat() { Set(was_on_, delay_, interval_); }
  KeyRepeat(const KeyRepeat&) = delete;
  KeyRepeat& operator=(const KeyRepeat&) = delete;

 private:
  void Set(bool on, unsigned delay_ms, unsigned interval_ms) {
    XKeyboardControl control = {};
    control.auto_repeat_mode = on ? AutoRepeatModeOn : AutoRepeatModeOff;
    XChangeKeyboardControl(display_, KBAutoRepeatMode, &control);
    XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, delay_ms, interval_ms);
    XSync(display_, False);
  }

  Display* display_;
  bool was_on_ = true;
  unsigned delay_ = 0, interval_ = 0;
};

// Processes window events until the condition holds; false after 5 seconds.
bool PumpUntil(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    glfwPollEvents();
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class InputWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(glfwInit());
    game_ = new BBGlfwGame();
    bb_app__game = game_;
    bb_app__app = &app_;
    game_->SetDelegate(&delegate_);
    game_->SetDeviceWindow(640, 480, BBGlfwGame::kWindowResizable | BBGlfwGame::kWindowDecorated);
    game_->StartGame();
    ASSERT_NE(bb_input_device, nullptr);
    Focus();
  }

  void TearDown() override {
    Xdotool("keyup space Left a F11");
    if (other_window_) XDestroyWindow(glfwGetX11Display(), other_window_);
    bb_input_SetInputDevice(nullptr);
    delete delegate_._input;
    delete delegate_._audio;
    bb_app__app = nullptr;
    bb_app__game = nullptr;
    delete game_;
    glfwTerminate();
  }

  void Focus() {
    // The only window on this private server with the game's title.
    ASSERT_TRUE(Xdotool("search --sync --onlyvisible --name '^Wendlefoss$' windowfocus --sync %1"));
    ASSERT_TRUE(PumpUntil([&] { return glfwGetWindowAttrib(game_->GetGLFWwindow(), GLFW_FOCUSED) != 0; }));
  }

  // Another program's window takes the focus; Focus gives it back.
  void FocusElsewhere() {
    Display* display = glfwGetX11Display();
    if (!other_window_) {
      other_window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 64, 64, 0, 0, 0);
      XMapWindow(display, other_window_);
      XSync(display, False);
    }
    XSetInputFocus(display, other_window_, RevertToParent, CurrentTime);
    XSync(display, False);
  }

  // The game's full-screen switch: each update with a hit of F11 replaces
  // the window, full screen and back.
  void SwitchOnF11() {
    app_.on_update = [&] {
      const int hits = bb_input_KeyHit(kF11);
      f11_hits_ += hits;
      if (hits == 0) return;
      ++switches_;
      if (switches_ % 2) {
        bb_app_SetDeviceWindow(1920, 1080, BBGlfwGame::kWindowFullscreen);
      } else {
        bb_app_SetDeviceWindow(640, 480, BBGlfwGame::kWindowResizable | BBGlfwGame::kWindowDecorated);
      }
    };
  }

  // Passes of the main loop (its event pass, then an update) every 1/60 s
  // until done holds or the time is up; each new window gets the focus, as
  // a window manager gives it. A suspended game's pass waits for an event:
  // each pass posts one, so that the pass ends.
  bool RunLoop(std::chrono::milliseconds time, const std::function<bool()>& done = [] { return false; }) {
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < deadline) {
      const int switches = switches_;
      if (game_->Suspended()) glfwPostEmptyEvent();
      game_->UpdateEvents();
      game_->UpdateGame();
      if (switches_ != switches) Focus();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return false;
  }

  // F11, held since the first switch, is let go and pressed again: that
  // press, and only it, switches back.
  void LetGoOfF11AndPressItAgain() {
    ASSERT_TRUE(Xdotool("keyup F11"));
    RunLoop(std::chrono::milliseconds(200));
    ASSERT_EQ(switches_, 1) << "after F11 was let go";
    ASSERT_TRUE(Xdotool("key F11"));
    EXPECT_TRUE(RunLoop(std::chrono::seconds(3), [&] { return switches_ == 2; }))
        << switches_ << " switches after F11 was pressed again";
    EXPECT_EQ(f11_hits_, 2);
  }

  BBGlfwGame* game_ = nullptr;
  Window other_window_ = 0;
  int switches_ = 0;
  int f11_hits_ = 0;
  ScriptedApp app_;
  InputOnlyDelegate delegate_;
};

TEST_F(InputWindowTest, KeyPressesReachKeyDownAndKeyHit) {
  ASSERT_TRUE(Xdotool("keydown space"));
  ASSERT_TRUE(PumpUntil([] { return bb_input_device->p_KeyDown(kSpace); }));
  int updates = 0;
  app_.on_update = [&] {
    ++updates;
    EXPECT_TRUE(bb_input_KeyDown(kSpace));
    EXPECT_EQ(bb_input_KeyHit(kSpace), 1);
  };
  game_->UpdateGame();
  ASSERT_EQ(updates, 1);

  ASSERT_TRUE(Xdotool("keyup space"));
  ASSERT_TRUE(PumpUntil([] { return !bb_input_device->p_KeyDown(kSpace); }));

  // Two taps of A between updates: two hits, two typed characters.
  ASSERT_TRUE(Xdotool("key a a"));
  int chars = 0;
  ASSERT_TRUE(PumpUntil([&] { return bb_input_device->p_KeyHit(kKeyA) == 2 && !bb_input_device->p_KeyDown(kKeyA); }));
  app_.on_update = [&] {
    EXPECT_EQ(bb_input_KeyHit(kSpace), 0);
    EXPECT_FALSE(bb_input_KeyDown(kSpace));
    EXPECT_EQ(bb_input_KeyHit(kKeyA), 2);
    EXPECT_FALSE(bb_input_KeyDown(kKeyA));
    while (int c = bb_input_GetChar()) {
      EXPECT_EQ(c, 'a');
      ++chars;
    }
  };
  game_->UpdateGame();
  EXPECT_EQ(chars, 2);
}

TEST_F(InputWindowTest, AWindowChangeReleasesHeldKeysMidUpdate) {
  ASSERT_TRUE(Xdotool("keydown Left"));
  ASSERT_TRUE(PumpUntil([] { return bb_input_device->p_KeyDown(kLeft); }));
  bool before = false, after = true;
  app_.on_update = [&] {
    before = bb_input_KeyDown(kLeft);
    bb_app_SetDeviceWindow(800, 600, BBGlfwGame::kWindowResizable | BBGlfwGame::kWindowDecorated);
    after = bb_input_KeyDown(kLeft);
  };
  game_->UpdateGame();
  EXPECT_TRUE(before);
  EXPECT_FALSE(after);
  EXPECT_EQ(bb_app_DeviceWidth(), 800);
}

// Held past the repeat delay, a key goes on repeating into the window that
// replaced its own. Its key-up went with the old window, but it is no new
// press: F11 switches once however long it is held.
TEST_F(InputWindowTest, AKeyHeldThroughAWindowChangeIsNoNewPressUntilLetGo) {
  KeyRepeat repeat(true);
  SwitchOnF11();
  ASSERT_TRUE(Xdotool("keydown F11"));
  RunLoop(std::chrono::milliseconds(1500));
  ASSERT_EQ(switches_, 1) << "with F11 held";
  EXPECT_EQ(f11_hits_, 1) << "with F11 held";
  EXPECT_FALSE(bb_input_KeyDown(kF11)) << "with F11 held";
  // The new window did get the key's repeats.
  EXPECT_EQ(glfwGetKey(game_->GetGLFWwindow(), GLFW_KEY_F11), GLFW_PRESS) << "with F11 held";
  LetGoOfF11AndPressItAgain();
}

// Losing the focus, the window releases every key it has down; the key's
// repeats come back with the focus. Held through the switch and a spell in
// another program's window, F11 still switches once.
TEST_F(InputWindowTest, AKeyHeldThroughAFocusLossAfterAWindowChangeIsNoNewPress) {
  KeyRepeat repeat(true);
  SwitchOnF11();
  ASSERT_TRUE(Xdotool("keydown F11"));
  ASSERT_TRUE(RunLoop(std::chrono::seconds(3), [&] {
    return switches_ == 1 && glfwGetKey(game_->GetGLFWwindow(), GLFW_KEY_F11) == GLFW_PRESS;
  })) << "F11 held: " << switches_ << " switches";

  FocusElsewhere();
  RunLoop(std::chrono::milliseconds(300));
  EXPECT_TRUE(game_->Suspended()) << "with the focus elsewhere";
  Focus();
  EXPECT_TRUE(RunLoop(std::chrono::seconds(3), [&] {
    return !game_->Suspended() && glfwGetKey(game_->GetGLFWwindow(), GLFW_KEY_F11) == GLFW_PRESS;
  })) << "F11 held when the focus came back";
  RunLoop(std::chrono::milliseconds(300));
  ASSERT_EQ(switches_, 1) << "with F11 held after the focus came back";
  LetGoOfF11AndPressItAgain();
}

// Let go before it repeats, the key's release reaches no window: the new
// one never saw it pressed. Its next press is a press all the same.
TEST_F(InputWindowTest, AKeyLetGoSoonAfterItsWindowChangePressesAgain) {
  KeyRepeat repeat(false);
  SwitchOnF11();
  ASSERT_TRUE(Xdotool("keydown F11"));
  ASSERT_TRUE(PumpUntil([] { return bb_input_device->p_KeyDown(kF11); }));
  RunLoop(std::chrono::milliseconds(100));
  ASSERT_EQ(switches_, 1);
  ASSERT_TRUE(Xdotool("keyup F11"));
  RunLoop(std::chrono::milliseconds(200));

  for (int press = 2; press <= 3; ++press) {
    ASSERT_TRUE(Xdotool("key F11"));
    EXPECT_TRUE(RunLoop(std::chrono::seconds(3), [&] { return switches_ == press; })) << "press " << press;
  }
  EXPECT_EQ(f11_hits_, 3);
}

}  // namespace
