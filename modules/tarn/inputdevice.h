// The input device: key states and hits, typed characters and the pointer,
// fed by the delegate's events and read by the input module once per update.
//
// Limits: 512 key codes.
#pragma once

class c_InputDevice {
 public:
  static constexpr int kKeyCount = 512;

  c_InputDevice* m_new() { return this; }

  int p_KeyEvent(int event, int data);
  int p_MouseEvent(int event, int data, float x, float y);
  int p_TouchEvent(int event, int data, float x, float y);
  int p_MotionEvent(int event, int data, float x, float y, float z);
  int p_BeginUpdate();
  int p_EndUpdate();

  bool p_KeyDown(int key) const;
  int p_KeyHit(int key) const;
  float p_MouseX() const { return _mouseX; }
  float p_MouseY() const { return _mouseY; }

 private:
  bool _keyDown[kKeyCount] = {};
  int _keyHit[kKeyCount] = {};
  float _mouseX = 0;
  float _mouseY = 0;
};
