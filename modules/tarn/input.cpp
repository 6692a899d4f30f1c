#include "modules/tarn/input.h"

c_InputDevice* bb_input_device = nullptr;

int bb_input_SetInputDevice(c_InputDevice* device) {
  bb_input_device = device;
  return 0;
}
