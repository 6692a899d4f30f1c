// The input module: the game's view of the input device, polled once per
// update. KeyDown is a key's present state; KeyHit counts its presses since
// the previous update ended; GetChar takes this update's typed characters in
// order, then 0. Every function reads bb_input_device, which the delegate sets
// when the game starts.
#pragma once

#include "modules/tarn/inputdevice.h"

extern c_InputDevice* bb_input_device;

int bb_input_SetInputDevice(c_InputDevice* device);
bool bb_input_EnableKeyboard();
bool bb_input_DisableKeyboard();
int bb_input_GetChar();
bool bb_input_KeyDown(int key);
int bb_input_KeyHit(int key);
float bb_input_MouseX();
float bb_input_MouseY();
bool bb_input_MouseDown(int button);
int bb_input_MouseHit(int button);
bool bb_input_TouchDown(int index);
float bb_input_TouchX(int index);
float bb_input_TouchY(int index);
bool bb_input_JoyDown(int button, int unit);
int bb_input_JoyHit(int button, int unit);
float bb_input_JoyX(int index, int unit);
float bb_input_JoyY(int index, int unit);
float bb_input_AccelX();
float bb_input_AccelY();
