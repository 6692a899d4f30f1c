// The tracker object, its tune texts and the staged loader that brings a
// started tune in over the next renders: at most three steps a frame, each
// loading at most one sample and decoding at most one pattern, so starting a
// tune never stalls a frame.
#include "game/tracker/qx_player.h"

c_QxPlayer::c_QxPlayer()
    : Qx_Data(kPatterns * kPatternSize + 1),
      Qx_Instruments_Available(kTracks),
      Qx_Instrument_Use(kTracks),
      Qx_DrumA(kDrumSamples + 1),
      Qx_DrumB(kDrumSamples + 1),
      Qx_Instrument(kTracks),
      Qx_Pattern_Use(kTracks),
      Qx_Patterns_Available(kTracks),
      Qx_Channel(kTracks),
      Qx_Channel_Playing(kTracks),
      Qx_Fade(kTracks),
      Qx_Pitch(kTracks),
      Qx_Vol(kTracks),
      Qx_Mute(kTracks),
      Qx_NextMute(kTracks),
      Qx_NextMuteOn(kTracks) {}

int c_QxPlayer::p_Qx_Init(int fc, int Drums, int Lead, int Accompany, int Bass) {
  Qx_HaveChannels = fc;
  Qx_Instruments_Available[1] = Drums;
  Qx_Instruments_Available[2] = Lead;
  Qx_Instruments_Available[3] = Accompany;
  Qx_Instruments_Available[4] = Bass;
  return 0;
}
