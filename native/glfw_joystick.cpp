// Joysticks: up to four pads read through one of two fixed mapping profiles.
//
// Profile A fits a pad that reports exactly 5 axes and 14 buttons; every
// other pad reads through profile B. Each axis-map entry names a source
// index in its low four bits and a kind in the rest; 999 ends a map.
#include <GLFW/glfw3.h>

#include "native/glfw_game.h"

namespace {

constexpr int kMapEnd = 999;
constexpr int kStickValues = 6;  // x, y, z of stick 0, then of stick 1

enum AxisKind {
  kAxisPlain = 0,       // axis s
  kAxisToUnit = 16,     // (axis s + 1) / 2
  kAxisFlipUnit = 32,   // (1 - axis s) / 2
  kAxisNegated = 64,    // -axis s
  kAxisFromButton = 128 // 1 when button s is down
};

struct Profile {
  int axis_map[kStickValues + 1];
  int button_map[15];
};

constexpr Profile kProfileA = {
    {0, 65, 2, 4, 67, 66, kMapEnd},
    {0, 1, 2, 3, 4, 5, 6, 7, 13, 10, 11, 12, 8, 9, kMapEnd},
};
constexpr Profile kProfileB = {
    {0, 1, 134, 2, 67, 135, kMapEnd},
    {1, 2, 0, 3, 4, 5, 8, 9, 15, 12, 13, 14, 10, 11, kMapEnd},
};

}  // namespace

bool BBGlfwGame::JoystickPresent(int id) { return glfwJoystickPresent(id) == GLFW_TRUE; }

const float* BBGlfwGame::JoystickAxes(int id, int* count) { return glfwGetJoystickAxes(id, count); }

const unsigned char* BBGlfwGame::JoystickButtons(int id, int* count) { return glfwGetJoystickButtons(id, count); }

int BBGlfwGame::CountJoysticks(bool update) {
  if (!update && _joysticksCounted) return _joystickCount;
  _joysticksCounted = true;
  _joystickCount = 0;
  for (int id = GLFW_JOYSTICK_1; id <= GLFW_JOYSTICK_LAST && _joystickCount < kMaxJoysticks; ++id) {
    if (JoystickPresent(id)) _joysticks[_joystickCount++] = id;
  }
  return _joystickCount;
}

bool BBGlfwGame::PollJoystick(int port, Array<float> joyx, Array<float> joyy, Array<float> joyz,
                              Array<bool> buttons) {
  if (port < 0 || port >= CountJoysticks(false)) return false;
  int axis_count = 0, button_count = 0;
  const float* axes = JoystickAxes(_joysticks[port], &axis_count);
  const unsigned char* pressed = JoystickButtons(_joysticks[port], &button_count);
  if (!axes || !pressed) return false;

  auto axis = [&](int s) { return s < axis_count ? axes[s] : 0.0f; };
  auto button = [&](int s) { return s >= 0 && s < button_count && pressed[s] == GLFW_PRESS; };

  const Profile& profile = (axis_count == 5 && button_count == 14) ? kProfileA : kProfileB;
  float values[kStickValues] = {};
  for (int e = 0; e < kStickValues && profile.axis_map[e] != kMapEnd; ++e) {
    const int s = profile.axis_map[e] & 15;
    switch (profile.axis_map[e] & ~15) {
      case kAxisPlain: values[e] = axis(s); break;
      case kAxisToUnit: values[e] = (axis(s) + 1) / 2; break;
      case kAxisFlipUnit: values[e] = (1 - axis(s)) / 2; break;
      case kAxisNegated: values[e] = -axis(s); break;
      case kAxisFromButton: values[e] = button(s) ? 1.0f : 0.0f; break;
      default: break;
    }
  }
  joyx[0] = values[0], joyy[0] = values[1], joyz[0] = values[2];
  joyx[1] = values[3], joyy[1] = values[4], joyz[1] = values[5];

  for (int i = 0; i < kJoystickButtons; ++i) buttons[i] = false;
  for (int i = 0; i < kJoystickButtons && profile.button_map[i] != kMapEnd; ++i) {
    int b = profile.button_map[i];
    if (b < 0) b += button_count;  // counts from the end of the pad's buttons
    buttons[i] = button(b);
  }
  return true;
}
