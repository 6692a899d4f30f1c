// The input module: the game's view of the input device.
#pragma once

#include "modules/tarn/inputdevice.h"

extern c_InputDevice* bb_input_device;

int bb_input_SetInputDevice(c_InputDevice* device);
