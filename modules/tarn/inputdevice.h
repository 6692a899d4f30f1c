// The input device: the one store of input state that the game reads.
//
// The delegate feeds it the raw key, character, mouse, touch and motion
// events as they arrive; at the start of each update it polls the joysticks
// through the native game object and turns their buttons into keys; at the
// end of each update it forgets the update's hits and typed characters. So a
// hit is seen by exactly one update: the next one.
//
// Key codes 0 to 511: 1 to 3 the mouse buttons, 8 to 222 keyboard keys,
// 256 + 32 unit + button the joystick buttons (4 units of 32), 384 + i the
// touch points (32), 416 back, 432 close. Mouse button 0 and touch point 0
// are one pointer: pressing or releasing either does both.
//
// Limits: 33 hits and 32 characters per update (the rest are dropped whole);
// 4 joysticks with 2 sticks and 32 buttons each. Events with a key code or
// touch point outside these ranges are ignored.
#pragma once

#include "native/runtime/array.h"

class c_JoyState {
 public:
  static constexpr int kSticks = 2;
  static constexpr int kButtons = 32;

  c_JoyState* m_new() { return this; }

  // Index 0 is stick 0, index 1 stick 1; written directly by the native poll.
  Array<float> joyx = Array<float>(kSticks);
  Array<float> joyy = Array<float>(kSticks);
  Array<float> joyz = Array<float>(kSticks);
  Array<bool> buttons = Array<bool>(kButtons);
};

class c_InputDevice {
 public:
  static constexpr int kKeyCount = 512;
  static constexpr int kKeyHitQueueLength = 33;
  static constexpr int kCharQueueLength = 32;
  static constexpr int kTouchPoints = 32;
  static constexpr int kJoysticks = 4;
  static constexpr int kKeyJoystickBase = 256;
  static constexpr int kKeyTouchBase = 384;

  c_InputDevice() = default;
  ~c_InputDevice();
  c_InputDevice(const c_InputDevice&) = delete;
  c_InputDevice& operator=(const c_InputDevice&) = delete;

  // Creates the four joystick states.
  c_InputDevice* m_new();

  int p_PutKeyHit(int key);
  int p_BeginUpdate();
  int p_EndUpdate();
  int p_KeyEvent(int event, int data);
  int p_MouseEvent(int event, int data, float x, float y);
  int p_TouchEvent(int event, int data, float x, float y);
  int p_MotionEvent(int event, int data, float x, float y, float z);
  bool p_SetKeyboardEnabled(bool enabled);

  int p_GetChar();
  bool p_KeyDown(int key);
  int p_KeyHit(int key);
  float p_MouseX() { return _mouseX; }
  float p_MouseY() { return _mouseY; }
  float p_TouchX(int index);
  float p_TouchY(int index);
  // A unit or stick index out of range is a fatal error, as any bad index is.
  float p_JoyX(int index, int unit) { return _joyStates[unit]->joyx[index]; }
  float p_JoyY(int index, int unit) { return _joyStates[unit]->joyy[index]; }
  float p_AccelX() { return _accelX; }
  float p_AccelY() { return _accelY; }

 private:
  // Forgets a joystick that no longer answers: its buttons up, sticks centred.
  void ReleaseJoystick(int unit);
  void StorePointer(int index, float x, float y);

  // Sized by the constructor (a braced size would be a one-element list).
  Array<bool> _keyDown = Array<bool>(kKeyCount);
  Array<int> _keyHit = Array<int>(kKeyCount);
  Array<int> _keyHitQueue = Array<int>(kKeyHitQueueLength);
  int _keyHitPut = 0;
  Array<int> _charQueue = Array<int>(kCharQueueLength);
  int _charPut = 0;
  int _charGet = 0;
  float _mouseX = 0;
  float _mouseY = 0;
  Array<float> _touchX = Array<float>(kTouchPoints);
  Array<float> _touchY = Array<float>(kTouchPoints);
  float _accelX = 0;
  float _accelY = 0;
  float _accelZ = 0;
  Array<c_JoyState*> _joyStates = Array<c_JoyState*>(kJoysticks);
};
