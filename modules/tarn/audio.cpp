#include "modules/tarn/audio.h"

gxtkAudio* bb_audio_device = nullptr;

int bb_audio_SetAudioDevice(gxtkAudio* device) {
  bb_audio_device = device;
  return 0;
}
