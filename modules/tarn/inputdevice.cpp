/*
 * Every press goes through p_PutKeyHit, which raises the key's count and also queues its code.
 * That queue lets p_EndUpdate reset only the counts this update touched instead of all 512. The
 * event handlers write the key-down flags, the hit counts, the character queue and the pointer and
 * touch positions. p_BeginUpdate folds the joystick polls into the same key arrays. Queries
 * outside their ranges answer false or 0.
 */
#include "modules/tarn/inputdevice.h"

#include "modules/tarn/app.h"
#include "native/bbgame.h"

namespace {

constexpr int kKeyMouseLeft = 1;
// These two codes are mirrored in p_KeyEvent, so a press or release of either also presses or
// releases the other.
constexpr int kKeyTouch0 = c_InputDevice::kKeyTouchBase;

// Events may carry codes 0 to 511; the queries answer only for 1 to 511.
bool StorableKey(int key) { return key >= 0 && key < c_InputDevice::kKeyCount; }
bool QueryableKey(int key) { return key > 0 && key < c_InputDevice::kKeyCount; }
bool ValidTouch(int index) { return index >= 0 && index < c_InputDevice::kTouchPoints; }
// Mouse button b is key 1 + b.
bool ValidMouseButton(int button) { return button >= 0 && button < c_InputDevice::kKeyCount - kKeyMouseLeft; }

// Unit 1 button 3 gives 256 + 32 + 3 = 291; with units below 4 and buttons below 32 the codes stay
// below 384, the touch base.
int JoystickKey(int unit, int button) {
  return c_InputDevice::kKeyJoystickBase + c_JoyState::kButtons * unit + button;
}

}  // namespace

// Deletes the joystick states that m_new allocates.
c_InputDevice::~c_InputDevice() {
  for (c_JoyState* state : _joyStates) delete state;
}

c_InputDevice* c_InputDevice::m_new() {
  for (int unit = 0; unit < kJoysticks; ++unit) _joyStates[unit] = (new c_JoyState())->m_new();
  return this;
}

// A key hit three times in one update fills three of the 33 queue slots and reaches a count of 3.
int c_InputDevice::p_PutKeyHit(int key) {
  // A full queue drops the hit whole, so every counted hit can be cleared.
  if (_keyHitPut == kKeyHitQueueLength || !StorableKey(key)) return 0;
  _keyHit[key] += 1;
  _keyHitQueue[_keyHitPut++] = key;
  return 0;
}

int c_InputDevice::p_BeginUpdate() {
  for (int unit = 0; unit < kJoysticks; ++unit) {
    c_JoyState* state = _joyStates[unit];
    // The poll writes straight into this unit's arrays; BBGame's own PollJoystick answers false,
    // which releases every unit on each update.
    if (!bb_app__game->PollJoystick(unit, state->joyx, state->joyy, state->joyz, state->buttons)) {
      // No answer ends the scan for this update. A pad unplugged with a
      // button held must not leave it held for ever: this unit and the ones
      // after it, which are not polled, read as released and centred.
      for (int rest = unit; rest < kJoysticks; ++rest) ReleaseJoystick(rest);
      break;
    }
    for (int button = 0; button < c_JoyState::kButtons; ++button) {
      const int key = JoystickKey(unit, button);
      // A held button counts as a hit only on the update it goes from up to down.
      if (!state->buttons[button]) {
        _keyDown[key] = false;
      } else if (!_keyDown[key]) {
        _keyDown[key] = true;
        p_PutKeyHit(key);
      }
    }
  }
  return 0;
}

void c_InputDevice::ReleaseJoystick(int unit) {
  c_JoyState* state = _joyStates[unit];
  for (int stick = 0; stick < c_JoyState::kSticks; ++stick) {
    state->joyx[stick] = 0;
    state->joyy[stick] = 0;
    state->joyz[stick] = 0;
  }
  for (int button = 0; button < c_JoyState::kButtons; ++button) {
    state->buttons[button] = false;
    // Only the down flags are cleared here; hits already counted this update stay until
    // p_EndUpdate.
    _keyDown[JoystickKey(unit, button)] = false;
  }
}

int c_InputDevice::p_EndUpdate() {
  // Only the keys hit this update have a count to clear.
  for (int i = 0; i < _keyHitPut; ++i) _keyHit[_keyHitQueue[i]] = 0;
  _keyHitPut = 0;
  // Characters that GetChar has not taken by the end of the update are lost.
  _charPut = 0;
  _charGet = 0;
  return 0;
}

int c_InputDevice::p_KeyEvent(int event, int data) {
  switch (event) {
    case kEventKeyDown:
      if (!StorableKey(data) || _keyDown[data]) return 0;  // a held key's auto-repeat is no new hit
      _keyDown[data] = true;
      p_PutKeyHit(data);
      // Each mirrored code gets its own hit, so one press of the left button gives KeyHit 1 for
      // both key 1 and touch 0.
      if (data == kKeyMouseLeft) {
        _keyDown[kKeyTouch0] = true;
        p_PutKeyHit(kKeyTouch0);
      } else if (data == kKeyTouch0) {
        _keyDown[kKeyMouseLeft] = true;
        p_PutKeyHit(kKeyMouseLeft);
      }
      return 0;
    case kEventKeyUp:
      // A release counts no hit.
      if (!StorableKey(data) || !_keyDown[data]) return 0;
      _keyDown[data] = false;
      if (data == kKeyMouseLeft) {
        _keyDown[kKeyTouch0] = false;
      } else if (data == kKeyTouch0) {
        _keyDown[kKeyMouseLeft] = false;
      }
      return 0;
    case kEventKeyChar:
      // Characters past the 32nd of an update are dropped.
      if (_charPut < kCharQueueLength) _charQueue[_charPut++] = data;
      return 0;
    default:
      return 0;
  }
}

// Pointer 0 also sets the mouse position, so moving touch 0 moves the mouse.
void c_InputDevice::StorePointer(int index, float x, float y) {
  _touchX[index] = x;
  _touchY[index] = y;
  if (index == 0) {
    _mouseX = x;
    _mouseY = y;
  }
}

int c_InputDevice::p_MouseEvent(int event, int data, float x, float y) {
  switch (event) {
    case kEventMouseDown:
      if (!ValidMouseButton(data)) return 0;
      // Mouse button b becomes key 1 + b through the keyboard's press path, so button 0 also
      // presses touch 0.
      p_KeyEvent(kEventKeyDown, kKeyMouseLeft + data);
      StorePointer(0, x, y);
      return 0;
    case kEventMouseUp:
      // The pointer stays where it was pressed or last moved.
      if (!ValidMouseButton(data)) return 0;
      p_KeyEvent(kEventKeyUp, kKeyMouseLeft + data);
      return 0;
    case kEventMouseMove:
      StorePointer(0, x, y);
      return 0;
    default:
      return 0;
  }
}

int c_InputDevice::p_TouchEvent(int event, int data, float x, float y) {
  // The index is checked first, so a touch out of range neither presses a key nor moves a pointer.
  if (!ValidTouch(data)) return 0;
  switch (event) {
    case kEventTouchDown:
      p_KeyEvent(kEventKeyDown, kKeyTouchBase + data);
      StorePointer(data, x, y);
      return 0;
    case kEventTouchUp:
      p_KeyEvent(kEventKeyUp, kKeyTouchBase + data);
      return 0;
    case kEventTouchMove:
      StorePointer(data, x, y);
      return 0;
    default:
      return 0;
  }
}

int c_InputDevice::p_MotionEvent(int event, int, float x, float y, float z) {
  if (event == kEventMotionAccel) {
    _accelX = x;
    _accelY = y;
    _accelZ = z;
  }
  return 0;
}

bool c_InputDevice::p_SetKeyboardEnabled(bool enabled) {
  bb_app__game->SetKeyboardEnabled(enabled);
  return true;
}

// Characters come out in arrival order; once drained, this gives 0 until p_EndUpdate empties the
// queue.
int c_InputDevice::p_GetChar() {
  if (_charGet == _charPut) return 0;
  return _charQueue[_charGet++];
}

bool c_InputDevice::p_KeyDown(int key) { return QueryableKey(key) && _keyDown[key]; }

int c_InputDevice::p_KeyHit(int key) { return QueryableKey(key) ? _keyHit[key] : 0; }

float c_InputDevice::p_TouchX(int index) { return ValidTouch(index) ? _touchX[index] : 0.0f; }

float c_InputDevice::p_TouchY(int index) { return ValidTouch(index) ? _touchY[index] : 0.0f; }
