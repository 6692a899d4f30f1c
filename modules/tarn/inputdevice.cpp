#include "modules/tarn/inputdevice.h"

#include "native/bbgame.h"

namespace {
bool ValidKey(int key) { return key > 0 && key < c_InputDevice::kKeyCount; }
}  // namespace

int c_InputDevice::p_KeyEvent(int event, int data) {
  if (!ValidKey(data)) return 0;
  if (event == kEventKeyDown && !_keyDown[data]) {
    _keyDown[data] = true;
    ++_keyHit[data];
  } else if (event == kEventKeyUp) {
    _keyDown[data] = false;
  }
  return 0;
}

int c_InputDevice::p_MouseEvent(int event, int data, float x, float y) {
  _mouseX = x;
  _mouseY = y;
  if (event == kEventMouseDown || event == kEventMouseUp) p_KeyEvent(event - 3, 1 + data);
  return 0;
}

int c_InputDevice::p_TouchEvent(int, int, float, float) { return 0; }

int c_InputDevice::p_MotionEvent(int, int, float, float, float) { return 0; }

int c_InputDevice::p_BeginUpdate() { return 0; }

int c_InputDevice::p_EndUpdate() {
  for (int& hits : _keyHit) hits = 0;
  return 0;
}

bool c_InputDevice::p_KeyDown(int key) const { return ValidKey(key) && _keyDown[key]; }

int c_InputDevice::p_KeyHit(int key) const { return ValidKey(key) ? _keyHit[key] : 0; }
