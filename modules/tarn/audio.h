// The audio module: the game's view of the audio device.
//
// Sounds are loaded by data path ("sfx/001.wav" names a file in the data
// folder) from WAV or Ogg files and played on channels 0 to 31; the volume,
// pan and rate set on a channel stay in force for later sounds on it. A sound
// that could not be loaded is null, and playing null does nothing.
#pragma once

#include <memory>

#include "native/gxtk_audio.h"

// One loaded sample. The sound owns it; releasing the sound lets its buffer
// go once no channel plays it any more.
class c_Sound {
 public:
  c_Sound* m_new(gxtkSample* sample) {
    m_sample.reset(sample);
    return this;
  }
  c_Sound* m_new2() { return this; }

  std::unique_ptr<gxtkSample> m_sample;  // null for a sound made by m_new2
};

extern gxtkAudio* bb_audio_device;

int bb_audio_SetAudioDevice(gxtkAudio* device);
// The sound in the file at this data path, or null when there is none or it
// cannot be decoded. The caller owns it.
c_Sound* bb_audio_LoadSound(const String& path);
int bb_audio_PlaySound(c_Sound* sound, int channel, int flags);  // flags non-zero: loop
int bb_audio_StopChannel(int channel);
int bb_audio_SetChannelVolume(int channel, float volume);
// The pan is an angle in radians: 0 ahead, positive to the right.
int bb_audio_SetChannelPan(int channel, float pan);
int bb_audio_SetChannelRate(int channel, float rate);  // 1 plays at the sample's own rate
