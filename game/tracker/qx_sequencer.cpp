// The update side of the tracker: the update protocol that lets the tune
// advance, rest or fall silent with the game's pause and sound mode, the row
// clock that plays one row of the five tracks every Qx_Tempo + 1 updates, the
// note player that turns a cell into sample starts and channel settings, the
// commands, and the stop.
//
// The tracker leans on the audio device keeping a channel's volume, rate and
// pan across a new play on it: a drum note sets only the pan, a melodic note
// only the rate, and the fade works on whatever the channel plays.
#include <cmath>

#include "game/tracker/qx_player.h"

namespace {

constexpr float kDrumPan = 0.35f;     // kit A this far left, kit B this far right
constexpr float kDrumFade = 4.0f;     // a drum hit rings about three times as long as a note
constexpr float kNoteFade = 1.5f;     // a note holds for four rows, then dies away
constexpr float kFadeStep = 0.1f;     // taken off the fade counter on every row
constexpr float kMinRate = 0.25f;     // slides stop two octaves down
constexpr float kMaxRate = 4.0f;      // and two octaves up
constexpr int kLeadInRow = 56;        // a track coming in next arrangement may start from here
constexpr int kJumpToEnd = 8;         // command: end the cycle after this row
constexpr int kPatternStep = 27;      // command: move the track to the next or previous pattern

// Which of a kit's eight samples a drum note plays; 0 for a note that only
// stops the track.
int DrumSample(int note) {
  switch (note) {
    case 13: return 1;
    case 15: return 2;
    case 17: return 3;
    case 18: return 4;
    case 20: return 5;
    case 22: return 6;
    case 24: return 7;
    case 25: return 8;
    default: return 0;
  }
}

// OpenAL has no meaning for a rate that is not a positive number; an unknown
// chord letter gives rate 0, which must never reach the device.
bool PlayableRate(float rate) { return rate > 0.0f && std::isfinite(rate); }

}  // namespace

int c_QxPlayer::p_Qx_Alive_U(int Pause, int MusicOn) {
  if (QxE_Play == 0) p_Qx_Stop(0);
  if (QxE_Play == 2 && Qx_Loader == 0 && Pause == 0 && MusicOn == 1) p_Qx_MusicPlay();
  // After a pause the next row comes a steady 16 updates after play resumes.
  if (Pause == 1) Qx_NextBeat = kFirstRowCountdown;
  if (QxE_Play == 2 && (Pause == 1 || MusicOn == 0)) p_Qx_Stop(0);
  return 0;
}

int c_QxPlayer::p_Qx_MusicPlay() {
  Qx_NextBeat -= 1;
  if (Qx_NextBeat >= 0) return 0;
  for (int x = 0; x < Qx_Bars; ++x) {
    const int r = Qx_Beat;
    // A pattern step acts before its row is played, so the row comes from
    // the pattern the track moves to.
    if (Qx_Data[Cell(Qx_Pattern_Use[x], x, r, 2)] == kPatternStep) StepPattern(x, Qx_Data[Cell(Qx_Pattern_Use[x], x, r, 3)]);
    const int p = Qx_Pattern_Use[x];
    const int command = Qx_Data[Cell(p, x, r, 2)];
    p_Qx_PlayNote(x, Qx_Data[Cell(p, x, r, 0)], Qx_Data[Cell(p, x, r, 1)], command, Qx_Data[Cell(p, x, r, 3)]);
    // The tracks after this one play the last row of their patterns.
    if (command == kJumpToEnd) Qx_Beat = kRows - 1;
  }
  Qx_NextBeat = Qx_Tempo;
  Qx_Beat = (Qx_Beat + 1) % kRows;
  if (Qx_Beat == 0) CycleEnd();
  return 0;
}

// Step forward only on the second pass of an arrangement and back only on the
// first, so a track plays a pattern pair as one long phrase. A step that
// would leave the pattern store is ignored.
void c_QxPlayer::StepPattern(int x, int k) {
  const bool second_pass = Qx_Repeat % 2 != 0;
  int p = Qx_Pattern_Use[x];
  if (k == 1 && second_pass) p += 1;
  if (k == 2 && !second_pass) p -= 1;
  if (p >= 0 && p < kPatterns) Qx_Pattern_Use[x] = p;
}

int c_QxPlayer::p_Qx_PlayNote(int fBar, int fNote, int fEffect1, int fEffect2, int fEffect3) {
  const int x = fBar;

  // A muted track still fades; one that the next arrangement brings in may
  // come in over the last eight rows of the cycle before.
  int m = Qx_Mute[x];
  if (Qx_Repeat < 2 && Qx_Beat >= kLeadInRow && Qx_NextMuteOn[x] == 1 && Qx_NextMute[x] == 0) m = 0;

  Qx_Chord = 1.0f;
  if (Qx_ChordStructure.Length() >= 1) Qx_Chord = p_GetPitch_Alpha(Qx_ChordStructure.At(0));

  for (int i = 0; i < Qx_Bars; ++i) Qx_Channel[i] = Qx_HaveChannels - 1 - i;
  const int channel = Qx_Channel[x];
  const bool sounding = m == 0 && channel > 0;

  // Drums: a kit sample at its own rate (the channel keeps whatever rate it
  // has), panned to the kit's side.
  if ((x == 0 || x == 1) && fNote > 0 && sounding) {
    bb_audio_StopChannel(channel);
    const int n = DrumSample(fNote);
    c_Sound* sample = n > 0 ? (x == 0 ? Qx_DrumA : Qx_DrumB)[n].get() : nullptr;
    if (sample) {
      Qx_Channel_Playing[x] = 1;
      bb_audio_PlaySound(sample, channel, 0);
      bb_audio_SetChannelPan(channel, x == 0 ? -kDrumPan : kDrumPan);
    }
    Qx_Pitch[x] = 1.0f;
    Qx_Fade[x] = kDrumFade;
  }

  // Volume: 1..30 a level, 31 the cut, 0 keeps the level.
  float v = static_cast<float>(fEffect1 - 1) / 29.0f;
  if (v > 1.0f) {
    v = 0.0f;
    Qx_Fade[x] = 0.0f;
  }
  if (v < 0.0f) v = 0.0f;
  if (fEffect1 > 0 && sounding) {
    Qx_Fade[x] = kNoteFade;
    bb_audio_SetChannelVolume(channel, Qx_Volume * v);
    Qx_Vol[x] = v;
  }

  // Fade: the counter runs down on every row; once below 1 it scales the
  // level down row by row until the sound has died away.
  v = Qx_Vol[x];
  Qx_Fade[x] -= kFadeStep;
  if (Qx_Fade[x] < 0.0f) Qx_Fade[x] = 0.0f;
  if (Qx_Fade[x] < 1.0f) {
    v = Qx_Fade[x] * v;
    if (channel > 0) {
      bb_audio_SetChannelVolume(channel, Qx_Volume * v);
      Qx_Vol[x] = v;
    }
  }

  // Melodic tracks: the note's rate in the current chord. A note without a
  // playable rate stays silent rather than play at the channel's old rate.
  if (x >= 2 && x <= 4 && fNote > 0 && sounding) {
    bb_audio_StopChannel(channel);
    const float rate = Qx_Chord * p_GetPitch(fNote);
    Qx_Pitch[x] = rate;
    Qx_Fade[x] = kNoteFade;
    if (PlayableRate(rate)) {
      bb_audio_SetChannelRate(channel, rate);
      if (Qx_Instrument[x]) {
        Qx_Channel_Playing[x] = 1;
        bb_audio_PlaySound(Qx_Instrument[x].get(), channel, 0);
      }
    }
  }

  // Slides act once per row, after the row's note.
  if (sounding && fEffect2 >= 1 && fEffect2 <= 4) {
    float& rate = Qx_Pitch[x];
    const float k = static_cast<float>(fEffect3);
    switch (fEffect2) {
      case 1: rate = std::fmin(rate + k / 180.0f, kMaxRate); break;
      case 2: rate = std::fmax(rate - k / 180.0f, kMinRate); break;
      case 3: rate = std::fmin(rate + k / 15.0f, kMaxRate); break;
      case 4: rate = std::fmax(rate - k / 15.0f, kMinRate); break;
    }
    if (PlayableRate(rate)) bb_audio_SetChannelRate(channel, rate);
  }
  return 0;
}

int c_QxPlayer::p_Qx_Stop(int total) {
  for (int x = 0; x < Qx_Bars; ++x) {
    if (Qx_Channel[x] > 0 && Qx_Channel_Playing[x] == 1) {
      bb_audio_StopChannel(Qx_Channel[x]);
      Qx_Channel_Playing[x] = 0;
    }
  }
  if (total == 1) QxE_Play = 0;
  return 0;
}
