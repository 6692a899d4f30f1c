// The audio module: the game's view of the audio device.
#pragma once

#include "native/gxtk_audio.h"

extern gxtkAudio* bb_audio_device;

int bb_audio_SetAudioDevice(gxtkAudio* device);
