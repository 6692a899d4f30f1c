// Controls: the game asks p_PlayKey whether a control is held, and it folds
// the keyboard, one controller's buttons and first stick, and the virtual
// buttons (but) into one answer. Pointer input is asked through three hit
// tests over the ten touch points sampled by the update (touch point 0 is
// the mouse).
//
// Control codes: 0 up, 3 left, 5 right, 8 down, 10..15 buttons 1..6, 98 and
// 99 back. A controller 0..3 adds that joystick unit; -1 is the keyboard and
// the virtual buttons alone. iCade mode narrows the keys to those a
// letter-typing pad leaves free; the game only ever switches it off.
#include <initializer_list>

#include "game/myapp.h"
#include "modules/tarn/input.h"

namespace {

// Strict thresholds: a stick at exactly 0.4 does not count.
constexpr float kStickThreshold = 0.4f;

struct ControlRow {
  int code;
  std::initializer_list<int> keys;
  std::initializer_list<int> icade_keys;
  std::initializer_list<int> buttons;
  std::initializer_list<int> virtual_buttons;
};

// Key codes: 38 Up, 87 W, 37 Left, 65 A, 39 Right, 68 D, 40 Down, 83 S,
// 90 Z, 74 J, 32 Space, 13 Enter, 88 X, 75 K, 17 Ctrl, 67 C, 76 L, 16 Shift,
// 86 V, 73 I, 66 B, 85 U, 78 N, 79 O, 27 Esc, 192 backquote, 46 Delete,
// 8 Backspace.
const ControlRow kControls[] = {
    {0, {38, 87}, {38}, {9}, {0}},
    {3, {37, 65}, {37}, {8}, {3}},
    {5, {39, 68}, {39}, {10}, {5}},
    {8, {40, 83}, {40}, {11}, {8}},
    {10, {90, 74, 32, 13}, {32, 13}, {0}, {10}},
    {11, {88, 75, 17}, {17}, {1}, {11}},
    {12, {67, 76, 16}, {16}, {2}, {12}},
    {13, {86, 73}, {}, {3}, {13}},
    {14, {66, 85}, {}, {4}, {14}},
    {15, {78, 79}, {}, {5}, {15}},
    {98, {27, 192, 46, 8}, {}, {6, 7, 14}, {16, 17, 19}},
    {99, {27, 192, 46, 8}, {27, 46, 8}, {6, 7, 14}, {16, 17, 19}},
};

const ControlRow* FindControl(int code) {
  for (const ControlRow& row : kControls) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

bool AnyKeyDown(std::initializer_list<int> keys) {
  for (int key : keys) {
    if (bb_input_KeyDown(key)) return true;
  }
  return false;
}

// Whether a finger that is down lies inside, by its virtual position.
template <typename Inside>
bool AnyTouch(const c_MyApp& app, Inside inside) {
  for (int i = 0; i < app.td.Length(); ++i) {
    if (app.td[i] != 0 && inside(static_cast<float>(app.tx[i]), static_cast<float>(app.ty[i]))) return true;
  }
  return false;
}

}  // namespace

int c_MyApp::p_PlayKey(int fn, int fAllowStick, int fController) {
  if (fController < -1 || fController > 3) return 0;
  const ControlRow* row = FindControl(fn);
  if (!row) return 0;
  const bool icade = bb_QLV_iCadeControls == 1;
  const bool joystick = fController >= 0;
  // Back-as-98 is a controller's own; the keyboard alone and iCade pads
  // answer only 99.
  if (fn == 98 && (!joystick || icade)) return 0;

  if (AnyKeyDown(icade ? row->icade_keys : row->keys)) return 1;
  if (joystick) {
    for (int button : row->buttons) {
      if (bb_input_JoyDown(button, fController)) return 1;
    }
    if (fAllowStick == 1 && !icade) {
      const bool pushed = (fn == 0 && p_StickY(0, fController) < -kStickThreshold) ||
                          (fn == 3 && p_StickX(0, fController) < -kStickThreshold) ||
                          (fn == 5 && p_StickX(0, fController) > kStickThreshold) ||
                          (fn == 8 && p_StickY(0, fController) > kStickThreshold);
      if (pushed) return 1;
    }
  }
  // A held iCade button is 2; with the keyboard alone, buttons 4 to 6
  // answer with the entry itself.
  if (icade && !joystick && fn >= 13 && fn <= 15) return but[fn];
  for (int entry : row->virtual_buttons) {
    if (but[entry] != 0) return 1;
  }
  return 0;
}

int c_MyApp::p_PlayKeyAll(int fn, int fAllowStick) {
  int held = 0;
  for (int controller = 0; controller < 4; ++controller) held += p_PlayKey(fn, fAllowStick, controller);
  return held;
}

float c_MyApp::p_StickX(int fn, int fController) { return bb_input_JoyX(fn, fController); }

// Stick 0 reads upward as negative, like the screen's y axis.
float c_MyApp::p_StickY(int fn, int fController) {
  if (fn == 0) return -bb_input_JoyY(0, fController);
  return bb_input_JoyY(fn, fController);
}

int c_MyApp::p_iCade(int fn) {
  if (fn == 1) {
    bb_input_EnableKeyboard();
    bb_QLV_iCadeControls = 1;
    while (bb_input_GetChar() != 0) {
    }
  } else if (fn == 0) {
    bb_input_DisableKeyboard();
    bb_QLV_iCadeControls = 0;
    for (int i = 0; i <= 18; ++i) but[i] = 0;
  }
  return 0;
}

int c_MyApp::p_MouseIn(float fx, float fy, float fw, float fh) {
  return AnyTouch(*this, [&](float px, float py) { return fx < px && px < fx + fw && fy < py && py < fy + fh; });
}

int c_MyApp::p_MouseIn_Centered(float fx, float fy, float fw, float fh) {
  return AnyTouch(*this, [&](float px, float py) {
    return fx - fw / 2 < px && px < fx + fw / 2 && fy - fh / 2 < py && py < fy + fh / 2;
  });
}

// A circle through the corners of the centred box, its edge included.
int c_MyApp::p_MouseIn_Radius(float fx, float fy, float fw, float fh) {
  return AnyTouch(*this, [&](float px, float py) {
    const float dx = px - fx, dy = py - fy;
    return dx * dx + dy * dy <= (fw / 2) * (fw / 2) + (fh / 2) * (fh / 2);
  });
}
