/*
 * Forwards the game's sound calls to the audio device set by bb_audio_SetAudioDevice. Loading
 * resolves the data path and wraps the sample in a c_Sound that owns it. With no device set,
 * loading gives null and every channel call does nothing.
 */
#include "modules/tarn/audio.h"

#include "modules/tarn/data.h"

gxtkAudio* bb_audio_device = nullptr;

int bb_audio_SetAudioDevice(gxtkAudio* device) {
  bb_audio_device = device;
  return 0;
}

c_Sound* bb_audio_LoadSound(const String& path) {
  if (!bb_audio_device) return nullptr;
  gxtkSample* sample = bb_audio_device->LoadSample(bb_data_FixDataPath(path));
  if (!sample) return nullptr;
  return (new c_Sound())->m_new(sample);
}

int bb_audio_PlaySound(c_Sound* sound, int channel, int flags) {
  // A null sound, or one made by m_new2 and so holding no sample, is skipped rather than passed to
  // the device.
  if (bb_audio_device && sound && sound->m_sample) bb_audio_device->PlaySample(sound->m_sample.get(), channel, flags);
  return 0;
}

int bb_audio_StopChannel(int channel) {
  if (bb_audio_device) bb_audio_device->StopChannel(channel);
  return 0;
}

int bb_audio_SetChannelVolume(int channel, float volume) {
  if (bb_audio_device) bb_audio_device->SetVolume(channel, volume);
  return 0;
}

int bb_audio_SetChannelPan(int channel, float pan) {
  if (bb_audio_device) bb_audio_device->SetPan(channel, pan);
  return 0;
}

int bb_audio_SetChannelRate(int channel, float rate) {
  if (bb_audio_device) bb_audio_device->SetRate(channel, rate);
  return 0;
}
