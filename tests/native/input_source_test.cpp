// The desktop as a source of input: key translation, keys held over a window
// change, and the two joystick mapping profiles, read from a scripted pad.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "native/glfw_game.h"

namespace {

TEST(KeyTranslation, GlfwKeysBecomeTheGamesCodes) {
  const struct {
    int glfw_key, code, typed;
  } cases[] = {
      {GLFW_KEY_A, 65, 0},          {GLFW_KEY_7, 55, 0},          {GLFW_KEY_SPACE, 32, 0},
      {GLFW_KEY_F1, 112, 0},        {GLFW_KEY_F12, 123, 0},       {GLFW_KEY_KP_0, 96, 0},
      {GLFW_KEY_KP_ADD, 107, 0},    {GLFW_KEY_ESCAPE, 27, 27},    {GLFW_KEY_ENTER, 13, 13},
      {GLFW_KEY_TAB, 9, 9},         {GLFW_KEY_BACKSPACE, 8, 8},   {GLFW_KEY_DELETE, 46, 127},
      {GLFW_KEY_LEFT, 37, 65573},   {GLFW_KEY_PAGE_UP, 33, 65569}, {GLFW_KEY_INSERT, 45, 65581},
      {GLFW_KEY_RIGHT_SHIFT, 16, 0}, {GLFW_KEY_LEFT_CONTROL, 17, 0}, {GLFW_KEY_GRAVE_ACCENT, 192, 0},
      {GLFW_KEY_APOSTROPHE, 222, 0}, {GLFW_KEY_LEFT_ALT, 0, 0},    {GLFW_KEY_KP_ENTER, 0, 0},
      {GLFW_KEY_F13, 0, 0},         {GLFW_KEY_CAPS_LOCK, 0, 0},   {GLFW_KEY_WORLD_1, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BBGlfwGame::TransKey(c.glfw_key), c.code) << c.glfw_key;
    EXPECT_EQ(BBGlfwGame::KeyToChar(c.code), c.typed) << c.code;
  }
}

// A desktop game without a window, whose keyboard the test holds keys down
// on, recording the key events it passes on.
class KeyboardGame : public BBGlfwGame, public BBGameDelegate {
 public:
  KeyboardGame() : BBGlfwGame(VideoMode{}) {
    SetDelegate(this);
    BBGlfwGame::StartGame();
  }
  // The key is down when its window is replaced.
  void HeldThroughWindowChange(int glfw_key) {
    on_keyboard.insert(glfw_key);
    HoldOverWindowChange(glfw_key);
  }
  void KeyEvent(int event, int data) override { events.push_back({event, data}); }

  std::set<int> on_keyboard;  // GLFW key numbers
  std::vector<std::pair<int, int>> events;

 protected:
  void PumpEvents(bool) override {}
  bool KeyDownOnKeyboard(int glfw_key) override { return on_keyboard.count(glfw_key) > 0; }
};

TEST(KeysHeldOverAWindowChange, SendNothingUntilLetGo) {
  enum Step { kPress = GLFW_PRESS, kRepeat = GLFW_REPEAT, kRelease = GLFW_RELEASE, kLetGo = 100, kLoopPass };
  using Events = std::vector<std::pair<int, int>>;
  const struct {
    std::string name;
    std::vector<Step> steps;  // of F11, held over a window change
    Events events;
  } cases[] = {
      {"repeats, the first read as a press, then the release on the new window",
       {kPress, kRepeat, kRepeat, kRelease}, {}},
      {"let go there, then pressed anew", {kPress, kRelease, kPress, kRelease}, {{1, 122}, {2, 122}}},
      {"let go before the new window saw it: the release reaches no window",
       {kLetGo, kLoopPass, kPress}, {{1, 122}}},
      {"let go, but no pass of the loop has looked yet", {kLetGo, kPress}, {}},
      {"still held after a pass of the loop", {kLoopPass, kPress, kRepeat}, {}},
  };
  for (const auto& c : cases) {
    KeyboardGame game;
    game.HeldThroughWindowChange(GLFW_KEY_F11);
    for (Step step : c.steps) {
      if (step == kLetGo) {
        game.on_keyboard.erase(GLFW_KEY_F11);
      } else if (step == kLoopPass) {
        game.UpdateEvents();
      } else {
        BBGlfwGame::OnKey(nullptr, GLFW_KEY_F11, 0, step, 0);
      }
    }
    EXPECT_EQ(game.events, c.events) << c.name;
  }
}

TEST(KeysHeldOverAWindowChange, LeaveOtherKeysAlone) {
  KeyboardGame game;
  game.HeldThroughWindowChange(GLFW_KEY_F11);
  BBGlfwGame::OnKey(nullptr, GLFW_KEY_LEFT, 0, GLFW_PRESS, 0);
  BBGlfwGame::OnKey(nullptr, GLFW_KEY_LEFT, 0, GLFW_RELEASE, 0);
  const std::vector<std::pair<int, int>> left = {{1, 37}, {3, 65573}, {2, 37}};
  EXPECT_EQ(game.events, left);
}

// A desktop game whose pads are scripted by the test.
class PadGame : public BBGlfwGame {
 public:
  PadGame() : BBGlfwGame(VideoMode{}) {}

  struct Pad {
    std::vector<float> axes;
    std::vector<unsigned char> buttons;
  };
  std::map<int, Pad> pads;  // by GLFW joystick id

 protected:
  bool JoystickPresent(int id) override { return pads.count(id) > 0; }
  const float* JoystickAxes(int id, int* count) override {
    if (!pads.count(id)) return nullptr;
    *count = static_cast<int>(pads[id].axes.size());
    return pads[id].axes.data();
  }
  const unsigned char* JoystickButtons(int id, int* count) override {
    if (!pads.count(id)) return nullptr;
    *count = static_cast<int>(pads[id].buttons.size());
    return pads[id].buttons.data();
  }
};

struct PadReading {
  Array<float> x = Array<float>(2), y = Array<float>(2), z = Array<float>(2);
  Array<bool> buttons = Array<bool>(32);
  bool Poll(BBGame& game, int port) { return game.PollJoystick(port, x, y, z, buttons); }
};

TEST(Joystick, CountsTheFirstFourPadsFound) {
  PadGame game;
  for (int id : {1, 3, 4, 9, 12}) game.pads[id] = {{0, 0}, {0}};
  EXPECT_EQ(game.CountJoysticks(true), 4);
  game.pads.erase(1);
  EXPECT_EQ(game.CountJoysticks(false), 4);  // cached until asked to update
  EXPECT_EQ(game.CountJoysticks(true), 4);   // 3, 4, 9, 12
}

TEST(Joystick, FiveAxisFourteenButtonPadsReadThroughTheirOwnProfile) {
  PadGame game;
  std::vector<unsigned char> buttons(14, GLFW_RELEASE);
  buttons[13] = GLFW_PRESS;  // framework button 8
  buttons[8] = GLFW_PRESS;   // framework button 12
  game.pads[0] = {{0.25f, -1.0f, 0.5f, 0.75f, -0.5f}, buttons};
  PadReading r;
  ASSERT_TRUE(r.Poll(game, 0));
  EXPECT_FLOAT_EQ(r.x[0], 0.25f);
  EXPECT_FLOAT_EQ(r.y[0], 1.0f);  // pushed fully up reads +1
  EXPECT_FLOAT_EQ(r.z[0], 0.5f);
  EXPECT_FLOAT_EQ(r.x[1], -0.5f);
  EXPECT_FLOAT_EQ(r.y[1], -0.75f);
  EXPECT_FLOAT_EQ(r.z[1], -0.5f);
  for (int b = 0; b < 32; ++b) EXPECT_EQ(r.buttons[b], b == 8 || b == 12) << b;
}

TEST(Joystick, OtherPadsReadThroughTheGeneralProfile) {
  PadGame game;
  std::vector<unsigned char> buttons(16, GLFW_RELEASE);
  buttons[6] = GLFW_PRESS;  // left trigger: stick 0's z
  buttons[1] = GLFW_PRESS;  // framework button 0
  buttons[15] = GLFW_PRESS; // framework button 8
  game.pads[0] = {{0.25f, -1.0f, 0.5f, 0.75f}, buttons};
  PadReading r;
  ASSERT_TRUE(r.Poll(game, 0));
  EXPECT_FLOAT_EQ(r.y[0], -1.0f);  // the same push reads -1 here
  EXPECT_FLOAT_EQ(r.z[0], 1.0f);
  EXPECT_FLOAT_EQ(r.x[1], 0.5f);
  EXPECT_FLOAT_EQ(r.y[1], -0.75f);
  EXPECT_FLOAT_EQ(r.z[1], 0.0f);
  for (int b = 0; b < 32; ++b) EXPECT_EQ(r.buttons[b], b == 0 || b == 8) << b;
}

TEST(Joystick, MissingSourcesReadAsRestAndAVanishedPadFailsThePoll) {
  PadGame game;
  game.pads[0] = {{0.5f}, {GLFW_PRESS}};  // one axis, one button
  PadReading r;
  ASSERT_TRUE(r.Poll(game, 0));
  EXPECT_FLOAT_EQ(r.x[0], 0.5f);
  EXPECT_FLOAT_EQ(r.y[0], 0.0f);
  EXPECT_FALSE(r.buttons[0]);  // maps to pad button 1, which it lacks

  EXPECT_FALSE(r.Poll(game, 1));
  EXPECT_FALSE(r.Poll(game, -1));
  game.pads.clear();  // unplugged after counting
  EXPECT_FALSE(r.Poll(game, 0));
}

}  // namespace
