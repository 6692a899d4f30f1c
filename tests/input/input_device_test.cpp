// The input device and the input module, fed event by event, with joysticks
// scripted under the desktop game object's real joystick mapping.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "modules/tarn/app.h"
#include "modules/tarn/input.h"
#include "native/glfw_game.h"
#include "tests/support/exit_trap.h"

namespace {

// Key codes used below.
constexpr int kSpace = 32;
constexpr int kBackspace = 8;
constexpr int kKeyA = 65;
constexpr int kMouseLeft = 1;
// Touch point 0 as a key code: the touch-0 press in TheMouseIsTouchPointZero must count as one hit
// on this key.
constexpr int kTouch0 = 384;

// A desktop game object whose joysticks are scripted: pad i is GLFW id i.
// These pads have 6 axes and 16 buttons, so they read through the general
// mapping: button 0 of the game is the pad's button 1, button 3 its button 3;
// stick 0 is axes 0 and 1.
class ScriptedPadsGame : public BBGlfwGame {
 public:
  // One scripted pad. The game object reads it only through the overrides below, and reads counts
  // axis reads alone, so a test can tell whether a joystick scan reached this pad.
  struct Pad {
    std::vector<float> axes = std::vector<float>(6, 0.0f);
    std::vector<unsigned char> buttons = std::vector<unsigned char>(16, 0);
    bool answers = true;  // false: unplugged, reads give nothing
    int reads = 0;
  };

  ScriptedPadsGame() : BBGlfwGame(VideoMode{}) {}

  // The pads present are exactly ids 0 to size-1, so resizing the vector plugs pads in.
  std::vector<Pad> pads;

 protected:
  bool JoystickPresent(int id) override { return id < static_cast<int>(pads.size()); }
  // A read is counted and the axis count is reported even when the pad is silent, but the data
  // pointer is then null. The tests below expect the game to treat that as a pad with no buttons
  // held and centred sticks.
  const float* JoystickAxes(int id, int* count) override {
    Pad& pad = pads.at(id);
    ++pad.reads;
    *count = static_cast<int>(pad.axes.size());
    return pad.answers ? pad.axes.data() : nullptr;
  }
  // Button reads are not counted, so reads tells only whether the axes were asked for.
  const unsigned char* JoystickButtons(int id, int* count) override {
    Pad& pad = pads.at(id);
    *count = static_cast<int>(pad.buttons.size());
    return pad.answers ? pad.buttons.data() : nullptr;
  }
};

constexpr unsigned char kPressed = 1;  // GLFW_PRESS

class InputDeviceTest : public ::testing::Test {
 protected:
  // Saves the global game so TearDown can restore it, then installs a fresh device so every
  // bb_input_ call below reads this fixture's state.
  void SetUp() override {
    previous_game_ = bb_app__game;
    bb_app__game = &game_;
    device_ = (new c_InputDevice())->m_new();
    bb_input_SetInputDevice(device_);
  }

  // The device is unhooked before it is deleted, so the input module keeps no pointer to freed
  // memory; then the saved game goes back.
  void TearDown() override {
    bb_input_SetInputDevice(nullptr);
    delete device_;
    bb_app__game = previous_game_;
  }

  // One update as the delegate runs it, with the game's reads in between.
  void Update(const std::function<void()>& during = [] {}) {
    device_->p_BeginUpdate();
    during();
    device_->p_EndUpdate();
  }

  void Press(int key) { device_->p_KeyEvent(kEventKeyDown, key); }
  void Release(int key) { device_->p_KeyEvent(kEventKeyUp, key); }

  ScriptedPadsGame game_;
  BBGame* previous_game_ = nullptr;
  c_InputDevice* device_ = nullptr;
};

// Hits count presses queued since the last update, not key state. Two press-release pairs give 2
// hits while the key ends up, and the next update starts again from 0.
TEST_F(InputDeviceTest, TwoTapsBetweenUpdatesAreTwoHits) {
  Press(kSpace), Release(kSpace), Press(kSpace), Release(kSpace);
  Update([] {
    EXPECT_EQ(bb_input_KeyHit(kSpace), 2);
    EXPECT_FALSE(bb_input_KeyDown(kSpace));
  });
  Update([] { EXPECT_EQ(bb_input_KeyHit(kSpace), 0); });
}

// Key-downs of a key that is already down add no hit, but each character event is queued. GetChar
// gives backspace three times, then 0 once the queue is empty.
TEST_F(InputDeviceTest, AHeldKeyIsOneHitButRepeatsItsCharacter) {
  for (int repeat = 0; repeat < 3; ++repeat) {
    Press(kBackspace);
    device_->p_KeyEvent(kEventKeyChar, kBackspace);
  }
  Update([] {
    EXPECT_EQ(bb_input_KeyHit(kBackspace), 1);
    EXPECT_TRUE(bb_input_KeyDown(kBackspace));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(bb_input_GetChar(), kBackspace);
    EXPECT_EQ(bb_input_GetChar(), 0);
  });
  // A further key-down of a key still held, arriving before the next update, is no new hit.
  Press(kBackspace);
  Update([] {
    EXPECT_EQ(bb_input_KeyHit(kBackspace), 0);
    EXPECT_TRUE(bb_input_KeyDown(kBackspace));
  });
}

// Forty distinct presses arrive in one update. Only the first 33 count as hits: keys 65 to 97 hit
// once, 98 to 104 give 0. All 40 still read as down.
TEST_F(InputDeviceTest, AnUpdateKeepsThirtyThreeHits) {
  for (int i = 0; i < 40; ++i) Press(kKeyA + i);
  Update([] {
    for (int i = 0; i < 40; ++i) {
      EXPECT_EQ(bb_input_KeyHit(kKeyA + i), i < 33 ? 1 : 0) << "key " << kKeyA + i;
      EXPECT_TRUE(bb_input_KeyDown(kKeyA + i)) << "a dropped hit still holds its key";
    }
  });
  Update([] {
    for (int i = 0; i < 40; ++i) EXPECT_EQ(bb_input_KeyHit(kKeyA + i), 0);
  });
}

// The character queue keeps 32 per update. 'A' to 'A'+31 come back in order, the last 8 are
// dropped, and whatever the update leaves untaken is gone by the next one.
TEST_F(InputDeviceTest, AnUpdateKeepsThirtyTwoCharacters) {
  for (int i = 0; i < 40; ++i) device_->p_KeyEvent(kEventKeyChar, 'A' + i);
  Update([] {
    for (int i = 0; i < 32; ++i) EXPECT_EQ(bb_input_GetChar(), 'A' + i);
    EXPECT_EQ(bb_input_GetChar(), 0);
  });
  Update([] { EXPECT_EQ(bb_input_GetChar(), 0) << "characters not taken are gone"; });
}

TEST_F(InputDeviceTest, TheMouseIsTouchPointZero) {
  device_->p_MouseEvent(kEventMouseDown, 0, 120, 80);
  Update([] {
    EXPECT_EQ(bb_input_MouseHit(0), 1);
    EXPECT_TRUE(bb_input_MouseDown(0));
    EXPECT_TRUE(bb_input_TouchDown(0));
    EXPECT_EQ(bb_input_MouseX(), 120.0f);
    EXPECT_EQ(bb_input_MouseY(), 80.0f);
    EXPECT_EQ(bb_input_TouchX(0), 120.0f);
    EXPECT_EQ(bb_input_TouchY(0), 80.0f);
  });
  // A release does not move the pointer; only a move does.
  device_->p_MouseEvent(kEventMouseUp, 0, 130, 90);
  EXPECT_FALSE(bb_input_MouseDown(0));
  EXPECT_FALSE(bb_input_TouchDown(0));
  EXPECT_EQ(bb_input_MouseX(), 120.0f);
  EXPECT_EQ(bb_input_TouchY(0), 80.0f);
  // A move event carries no button (-1) and moves both the mouse and touch point 0.
  device_->p_MouseEvent(kEventMouseMove, -1, 130, 90);
  EXPECT_EQ(bb_input_MouseX(), 130.0f);
  EXPECT_EQ(bb_input_TouchY(0), 90.0f);

  // And the other way round: touch point 0 presses the left button.
  device_->p_TouchEvent(kEventTouchDown, 0, 5, 6);
  EXPECT_TRUE(bb_input_MouseDown(0));
  EXPECT_EQ(bb_input_MouseX(), 5.0f);
  device_->p_TouchEvent(kEventTouchDown, 3, 7, 8);
  EXPECT_TRUE(bb_input_TouchDown(3));
  EXPECT_EQ(bb_input_TouchX(3), 7.0f);
  EXPECT_EQ(bb_input_MouseX(), 5.0f) << "other touch points leave the mouse alone";
  device_->p_TouchEvent(kEventTouchUp, 0, 0, 0);
  EXPECT_FALSE(bb_input_MouseDown(0));
  // This update sees the presses made since the last one. The touch-0 down gives one hit on key
  // 384 and one on the left mouse button, key 1.
  Update([] {
    EXPECT_EQ(bb_input_KeyHit(kTouch0), 1);
    EXPECT_EQ(bb_input_KeyHit(kMouseLeft), 1);
  });
}

// All codes 0 to 511 are pressed. Of the in-range codes only 0 reads as not down, while 511 reads
// as down. Indexes -1, 512 and touch 32 answer false or 0, and touch point 31 is still a valid
// one.
TEST_F(InputDeviceTest, QueriesOutsideTheRangesAnswerNothing) {
  for (int key = 0; key < 512; ++key) Press(key);
  device_->p_TouchEvent(kEventTouchMove, 31, 3, 4);
  EXPECT_FALSE(bb_input_KeyDown(0));
  EXPECT_FALSE(bb_input_KeyDown(512));
  EXPECT_FALSE(bb_input_KeyDown(-1));
  EXPECT_EQ(bb_input_KeyHit(-1), 0);
  EXPECT_EQ(bb_input_KeyHit(512), 0);
  EXPECT_EQ(bb_input_TouchX(32), 0.0f);
  EXPECT_EQ(bb_input_TouchY(-1), 0.0f);
  EXPECT_EQ(bb_input_TouchX(31), 3.0f);
  EXPECT_TRUE(bb_input_KeyDown(511));
}

// A named out-of-range event. The name labels the generated case through PrintTo and the name
// generator below.
struct BadEvent {
  const char* name;
  std::function<void(c_InputDevice*)> send;
};

void PrintTo(const BadEvent& e, std::ostream* os) { *os << e.name; }

class BadEventTest : public InputDeviceTest, public ::testing::WithParamInterface<BadEvent> {};

// The event must not end the process with an index error (ExitStatusOf gives -1). It must also
// leave every key, the mouse position and all 32 touch points as they were.
TEST_P(BadEventTest, IsIgnored) {
  EXPECT_EQ(ExitStatusOf([&] { GetParam().send(device_); }), -1) << "no index error";
  Update([] {
    for (int key = 0; key < 512; ++key) {
      EXPECT_FALSE(bb_input_KeyDown(key)) << key;
      EXPECT_EQ(bb_input_KeyHit(key), 0) << key;
    }
    EXPECT_EQ(bb_input_MouseX(), 0.0f);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(bb_input_TouchX(i), 0.0f);
  });
}

// Each case lands just past or far past one range: keys 0 to 511, mouse buttons, touch points 0 to
// 31, and the hit queue through p_PutKeyHit.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadEventTest,
    ::testing::Values(BadEvent{"KeyDown512", [](c_InputDevice* d) { d->p_KeyEvent(kEventKeyDown, 512); }},
                      BadEvent{"KeyDownNegative", [](c_InputDevice* d) { d->p_KeyEvent(kEventKeyDown, -1); }},
                      BadEvent{"KeyUpHuge", [](c_InputDevice* d) { d->p_KeyEvent(kEventKeyUp, INT_MAX); }},
                      BadEvent{"HitHuge", [](c_InputDevice* d) { d->p_PutKeyHit(100000); }},
                      BadEvent{"MouseButton511", [](c_InputDevice* d) { d->p_MouseEvent(kEventMouseDown, 511, 9, 9); }},
                      BadEvent{"MouseButtonNegative",
                               [](c_InputDevice* d) { d->p_MouseEvent(kEventMouseDown, -1, 9, 9); }},
                      BadEvent{"MouseButtonMaxInt",
                               [](c_InputDevice* d) { d->p_MouseEvent(kEventMouseDown, INT_MAX, 9, 9); }},
                      BadEvent{"TouchDown32", [](c_InputDevice* d) { d->p_TouchEvent(kEventTouchDown, 32, 9, 9); }},
                      BadEvent{"TouchMoveNegative",
                               [](c_InputDevice* d) { d->p_TouchEvent(kEventTouchMove, -1, 9, 9); }},
                      BadEvent{"TouchUpMinInt", [](c_InputDevice* d) { d->p_TouchEvent(kEventTouchUp, INT_MIN, 9, 9); }}),
    [](const auto& info) { return info.param.name; });

// A key-up inside an update clears KeyDown at once, while the hit already counted for this update
// stays.
TEST_F(InputDeviceTest, AKeyUpInsideAnUpdateCountsAtOnce) {
  // What a window change does to every held key in the middle of an update.
  Press(kKeyA);
  Update([&] {
    EXPECT_TRUE(bb_input_KeyDown(kKeyA));
    Release(kKeyA);
    EXPECT_FALSE(bb_input_KeyDown(kKeyA));
    EXPECT_EQ(bb_input_KeyHit(kKeyA), 1) << "the hit still counts for this update";
  });
}

// Pad 1's raw button 3 is the game's button 3 of unit 1, and key 291 is expected down alongside
// it. It stays down over three updates but gives a hit only in the first.
TEST_F(InputDeviceTest, AHeldPadButtonIsDownThroughoutAndHitOnce) {
  game_.pads.resize(2);
  game_.pads[1].buttons[3] = kPressed;
  for (int update = 0; update < 3; ++update) {
    Update([&] {
      EXPECT_TRUE(bb_input_KeyDown(291));
      EXPECT_TRUE(bb_input_JoyDown(3, 1));
      EXPECT_EQ(bb_input_JoyHit(3, 1), update == 0 ? 1 : 0) << "update " << update;
      EXPECT_FALSE(bb_input_JoyDown(3, 0));
    });
  }
  game_.pads[1].buttons[3] = 0;
  Update([] { EXPECT_FALSE(bb_input_JoyDown(3, 1)); });
}

// Stick 0 reads axes 0 and 1 as given, and stick 1 reads axes 2 and 3. Stick 1's Y comes back
// negated: the raw 0.125 reads -0.125, while stick 0's -0.25 reads -0.25.
TEST_F(InputDeviceTest, SticksReadAsThePadLastReported) {
  game_.pads.resize(1);
  game_.pads[0].axes = {0.5f, -0.25f, 0.75f, 0.125f, 0.0f, 0.0f};
  Update([] {
    EXPECT_EQ(bb_input_JoyX(0, 0), 0.5f);
    EXPECT_EQ(bb_input_JoyY(0, 0), -0.25f);
    EXPECT_EQ(bb_input_JoyX(1, 0), 0.75f);
    EXPECT_EQ(bb_input_JoyY(1, 0), -0.125f);
  });
  // Stick and unit numbers are the caller's to keep in range.
  EXPECT_EQ(ExitStatusOf([] { bb_input_JoyX(2, 0); }), kFatalExitStatus);
  EXPECT_EQ(ExitStatusOf([] { bb_input_JoyY(0, 4); }), kFatalExitStatus);
}

// With no pads, every button of unit 0 reads up and its stick reads centred.
TEST_F(InputDeviceTest, WithoutPadsTheScanStopsAtTheFirstUnit) {
  Update([] {
    for (int button = 0; button < 32; ++button) EXPECT_FALSE(bb_input_JoyDown(button, 0));
    EXPECT_EQ(bb_input_JoyX(0, 0), 0.0f);
  });
}

TEST_F(InputDeviceTest, AnUnpluggedPadReleasesItsButtonsAndCentresItsSticks) {
  game_.pads.resize(2);
  for (ScriptedPadsGame::Pad& pad : game_.pads) {
    pad.buttons[1] = kPressed;  // the game's button 0
    pad.axes[0] = 0.8f;
  }
  Update([] {
    EXPECT_TRUE(bb_input_JoyDown(0, 0));
    EXPECT_TRUE(bb_input_JoyDown(0, 1));
    EXPECT_EQ(bb_input_JoyX(0, 1), 0.8f);
  });

  // Pad 0 goes silent. Pad 1's read count is saved to show that the scan stops at pad 0 and never
  // reads pad 1 this update.
  game_.pads[0].answers = false;
  const int reads_of_second = game_.pads[1].reads;
  Update([] {
    EXPECT_FALSE(bb_input_JoyDown(0, 0));
    EXPECT_EQ(bb_input_JoyX(0, 0), 0.0f);
    // The scan ends at the silent pad, so the one after it is not read this
    // update and reads as released rather than stuck.
    EXPECT_FALSE(bb_input_JoyDown(0, 1));
    EXPECT_EQ(bb_input_JoyX(0, 1), 0.0f);
  });
  EXPECT_EQ(game_.pads[1].reads, reads_of_second);

  // Plugged back in, still held: a new press.
  game_.pads[0].answers = true;
  // Both pads answer again with their buttons still held, so each pad's button counts as a fresh
  // press with one hit.
  Update([] {
    EXPECT_TRUE(bb_input_JoyDown(0, 0));
    EXPECT_EQ(bb_input_JoyHit(0, 0), 1);
    EXPECT_EQ(bb_input_JoyHit(0, 1), 1);
  });
}

// A silent pad 1 does not disturb pad 0. Its held button stays down across both updates and hits
// only in the first.
TEST_F(InputDeviceTest, ASilentSecondPadLeavesTheFirstAlone) {
  game_.pads.resize(2);
  game_.pads[0].buttons[1] = kPressed;
  game_.pads[1].answers = false;
  for (int update = 0; update < 2; ++update) {
    Update([&] {
      EXPECT_TRUE(bb_input_JoyDown(0, 0));
      EXPECT_EQ(bb_input_JoyHit(0, 0), update == 0 ? 1 : 0);
    });
  }
}

// Both switches report true, and the game object's KeyboardEnabled follows each call.
TEST_F(InputDeviceTest, TheKeyboardSwitchReachesTheGameObject) {
  EXPECT_TRUE(bb_input_EnableKeyboard());
  EXPECT_TRUE(game_.KeyboardEnabled());
  EXPECT_TRUE(bb_input_DisableKeyboard());
  EXPECT_FALSE(game_.KeyboardEnabled());
}

// The second call has a key-down kind, not a motion kind, so the acceleration from the first call
// stays.
TEST_F(InputDeviceTest, TheAccelerometerTakesOnlyMotionEvents) {
  device_->p_MotionEvent(kEventMotionAccel, 0, 0.5f, -0.5f, 1.0f);
  device_->p_MotionEvent(kEventKeyDown, 0, 9.0f, 9.0f, 9.0f);
  EXPECT_EQ(bb_input_AccelX(), 0.5f);
  EXPECT_EQ(bb_input_AccelY(), -0.5f);
}

}  // namespace
