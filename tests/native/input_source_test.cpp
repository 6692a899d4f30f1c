// The desktop as a source of input: key translation, keys held over a window
// change, and the two joystick mapping profiles, read from a scripted pad.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <functional>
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

// A desktop game without a window, whose keyboard the test works. What the
// player does reaches the game as it would through the X server: the
// keyboard changes at once, and the key and focus events wait in a queue
// until a pump of the loop handles them. Handling them, it keeps each key's
// state on the window as GLFW does: a key-down is a press for a key the
// window does not have down and a repeat for one it has; a release is
// reported only for a key the window has down; and a focus loss, once told,
// releases every key the window has down. Key events reach the game only
// while the focus is its own. Recorded: the key events the game passes on.
class KeyboardGame : public BBGlfwGame, public BBGameDelegate {
 public:
  KeyboardGame() : BBGlfwGame(VideoMode{}) {
    SetDelegate(this);
    BBGlfwGame::StartGame();
    OnWindowFocus(nullptr, GLFW_TRUE);
  }
  // The key is down when its window is replaced: the new window has never
  // seen it go down.
  void HeldThroughWindowChange(int glfw_key) {
    on_keyboard.insert(glfw_key);
    HoldOverWindowChange(glfw_key);
  }
  // The key goes down (or repeats), or is let go.
  void Down(int glfw_key) {
    on_keyboard.insert(glfw_key);
    if (has_focus_) waiting_.push_back({kKeyDown, glfw_key});
  }
  void Up(int glfw_key) {
    on_keyboard.erase(glfw_key);
    if (has_focus_) waiting_.push_back({kKeyUp, glfw_key});
  }
  // Another program takes the focus, or gives it back.
  void Focus(bool focused) {
    has_focus_ = focused;
    waiting_.push_back({focused ? kFocusIn : kFocusOut, 0});
  }
  void KeyEvent(int event, int data) override { events.push_back({event, data}); }

  std::set<int> on_keyboard;  // GLFW key numbers
  // Each runs once: what the player does just before the loop next asks
  // the keyboard, or next handles the waiting events.
  std::function<void()> before_question, before_pump;
  std::vector<std::pair<int, int>> events;

 protected:
  void PumpEvents(bool) override {
    RunOnce(before_pump);
    std::vector<std::pair<int, int>> waiting;
    waiting.swap(waiting_);
    for (auto [kind, key] : waiting) Handle(kind, key);
  }
  bool KeyDownOnKeyboard(int glfw_key) override {
    RunOnce(before_question);
    return on_keyboard.count(glfw_key) > 0;
  }
  bool WindowFocused() override { return _windowFocused; }

 private:
  enum Kind { kKeyDown, kKeyUp, kFocusIn, kFocusOut };

  static void RunOnce(std::function<void()>& action) {
    auto run = std::move(action);
    action = nullptr;
    if (run) run();
  }
  void Handle(int kind, int key) {
    if (kind == kKeyDown) {
      OnKey(nullptr, key, 0, window_keys_.insert(key).second ? GLFW_PRESS : GLFW_REPEAT, 0);
    } else if (kind == kKeyUp) {
      if (window_keys_.erase(key)) OnKey(nullptr, key, 0, GLFW_RELEASE, 0);
    } else {
      OnWindowFocus(nullptr, kind == kFocusIn);
      if (kind == kFocusIn) return;
      for (int down : window_keys_) OnKey(nullptr, down, 0, GLFW_RELEASE, 0);
      window_keys_.clear();
    }
  }

  bool has_focus_ = true;
  std::vector<std::pair<int, int>> waiting_;  // (kind, GLFW key)
  std::set<int> window_keys_;                 // down on the window, as GLFW has it
};

// F11, held when its window was replaced, through what the player and the
// loop do next: the key events the game passes on.
TEST(KeysHeldOverAWindowChange, SendNothingUntilLetGo) {
  enum Step {
    kDown,  // F11 goes down, or repeats
    kUp,    // F11 is let go
    kFocusOut,
    kFocusIn,
    kPass,  // a pass of the loop handles the waiting events
    // F11 repeats once more and is let go just before the loop next asks
    // the keyboard, or next handles the waiting events.
    kLetGoBeforeQuestion,
    kLetGoBeforePump,
  };
  using Events = std::vector<std::pair<int, int>>;
  const struct {
    std::string name;
    std::vector<Step> steps;
    Events events;
  } cases[] = {
      {"repeats, the first read as a press, then the release on the new window",
       {kDown, kDown, kDown, kUp, kPass}, {}},
      {"let go there, then pressed anew", {kDown, kUp, kDown, kUp, kPass}, {{1, 122}, {2, 122}}},
      {"let go before the new window saw it: the release reaches no window",
       {kUp, kPass, kDown, kPass}, {{1, 122}}},
      {"let go, but no pass of the loop has looked yet", {kUp, kDown, kPass}, {}},
      {"still held after a pass of the loop", {kPass, kDown, kDown, kPass}, {}},
      {"let go while the loop asks the keyboard", {kDown, kPass, kLetGoBeforeQuestion, kPass, kPass}, {}},
      {"let go while the loop handles events", {kDown, kPass, kLetGoBeforePump, kPass, kPass}, {}},
      {"let go while the suspended loop asks the keyboard, once the focus is back",
       {kFocusOut, kPass, kFocusIn, kDown, kLetGoBeforeQuestion, kPass, kPass}, {}},
      {"held through a focus loss", {kDown, kPass, kFocusOut, kPass, kFocusIn, kDown, kPass}, {}},
      {"let go while another program has the focus, then pressed anew",
       {kDown, kPass, kFocusOut, kUp, kPass, kFocusIn, kDown, kPass}, {{1, 122}}},
  };
  for (const auto& c : cases) {
    KeyboardGame game;
    game.HeldThroughWindowChange(GLFW_KEY_F11);
    const auto last_repeat_and_release = [&] {
      game.Down(GLFW_KEY_F11);
      game.Up(GLFW_KEY_F11);
    };
    for (Step step : c.steps) {
      switch (step) {
        case kDown: game.Down(GLFW_KEY_F11); break;
        case kUp: game.Up(GLFW_KEY_F11); break;
        case kFocusOut: game.Focus(false); break;
        case kFocusIn: game.Focus(true); break;
        case kPass: game.UpdateEvents(); break;
        case kLetGoBeforeQuestion: game.before_question = last_repeat_and_release; break;
        case kLetGoBeforePump: game.before_pump = last_repeat_and_release; break;
      }
    }
    EXPECT_EQ(game.events, c.events) << c.name;
  }
}

// Only the key held over is held back; a focus loss still releases the others.
TEST(KeysHeldOverAWindowChange, LeaveOtherKeysAlone) {
  KeyboardGame game;
  game.HeldThroughWindowChange(GLFW_KEY_F11);
  game.Down(GLFW_KEY_LEFT);
  game.Up(GLFW_KEY_LEFT);
  game.Down(GLFW_KEY_LEFT);
  game.Focus(false);
  game.UpdateEvents();
  const std::vector<std::pair<int, int>> left = {{1, 37}, {3, 65573}, {2, 37}, {1, 37}, {3, 65573}, {2, 37}};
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
