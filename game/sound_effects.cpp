// Sound effects: each one takes the next of 24 voices in turn, so a new
// effect never cuts off the few before it, and the music's channels (24 and
// up) are never touched.
#include "game/myapp.h"

int c_MyApp::p_PlaySFX(int fs, float fpitch, float fvol, float fpan) {
  // Sound modes 1 (music and effects) and 2 (effects only) play effects.
  if (Set[5] != 1 && Set[5] != 2) return 0;
  LChan = (LChan + 1) % kEffectVoices;
  const int channel = chan[LChan];
  bb_audio_StopChannel(channel);
  bb_audio_PlaySound(sfx[fs].get(), channel, 0);
  bb_audio_SetChannelRate(channel, fpitch);
  bb_audio_SetChannelVolume(channel, fvol);
  bb_audio_SetChannelPan(channel, fpan);
  return 0;
}
