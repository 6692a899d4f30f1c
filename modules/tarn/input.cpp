#include "modules/tarn/input.h"

c_InputDevice* bb_input_device = nullptr;

namespace {

// Joystick unit u's button b; for b in 0..31 and u in 0..3 this is
// 256 + 32 u + b. Other values make some code that the device answers for or
// not; in unsigned arithmetic, so a negative unit is no undefined shift.
int JoyKey(int button, int unit) {
  return static_cast<int>(static_cast<unsigned>(button) | c_InputDevice::kKeyJoystickBase |
                          (static_cast<unsigned>(unit) << 5));
}

}  // namespace

int bb_input_SetInputDevice(c_InputDevice* device) {
  bb_input_device = device;
  return 0;
}

bool bb_input_EnableKeyboard() { return bb_input_device->p_SetKeyboardEnabled(true); }

bool bb_input_DisableKeyboard() { return bb_input_device->p_SetKeyboardEnabled(false); }

int bb_input_GetChar() { return bb_input_device->p_GetChar(); }

bool bb_input_KeyDown(int key) { return bb_input_device->p_KeyDown(key); }

int bb_input_KeyHit(int key) { return bb_input_device->p_KeyHit(key); }

float bb_input_MouseX() { return bb_input_device->p_MouseX(); }

float bb_input_MouseY() { return bb_input_device->p_MouseY(); }

bool bb_input_MouseDown(int button) { return bb_input_device->p_KeyDown(1 + button); }

int bb_input_MouseHit(int button) { return bb_input_device->p_KeyHit(1 + button); }

bool bb_input_TouchDown(int index) { return bb_input_device->p_KeyDown(c_InputDevice::kKeyTouchBase + index); }

float bb_input_TouchX(int index) { return bb_input_device->p_TouchX(index); }

float bb_input_TouchY(int index) { return bb_input_device->p_TouchY(index); }

bool bb_input_JoyDown(int button, int unit) { return bb_input_device->p_KeyDown(JoyKey(button, unit)); }

int bb_input_JoyHit(int button, int unit) { return bb_input_device->p_KeyHit(JoyKey(button, unit)); }

float bb_input_JoyX(int index, int unit) { return bb_input_device->p_JoyX(index, unit); }

float bb_input_JoyY(int index, int unit) { return bb_input_device->p_JoyY(index, unit); }

float bb_input_AccelX() { return bb_input_device->p_AccelX(); }

float bb_input_AccelY() { return bb_input_device->p_AccelY(); }
