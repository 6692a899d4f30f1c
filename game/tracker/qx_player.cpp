// The tracker object, its tune texts and the staged loader that brings a
// started tune in over the next renders: at most three steps a frame, each
// loading at most one sample and decoding at most one pattern, so starting a
// tune never stalls a frame.
#include "game/tracker/qx_player.h"

#include <string>

#include "game/tracker/tunes.h"
#include "modules/tarn/graphics.h"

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

String c_QxPlayer::p_Qx_GetData(int tune, int p, int x) {
  if (const char* text = QxTuneText(tune, p, x)) return String(text);
  static const String silence = String::FromUtf8(std::string(kTextLength, 'A'));
  return silence;
}

int c_QxPlayer::CellValue(int code) {
  const int value = code - 'A';
  return value >= 0 && value <= 31 ? value : 0;
}

// Replacing a sample releases the old one without stopping its channel: the
// audio device deletes its buffer once nothing plays it any more, so the
// previous tune rings out while the new one loads.
void c_QxPlayer::LoadSample(std::unique_ptr<c_Sound>& slot, const String& path) {
  slot.reset(bb_audio_LoadSound(path));
}

int c_QxPlayer::p_Qx_LoadChunk() {
  const int s = Qx_Loader;

  if (s >= 2 && s <= 9) {
    LoadSample(Qx_DrumA[s - 1], DrumFile(Qx_Instrument_Use[1], s - 1));
  } else if (s >= 12 && s <= 19) {
    LoadSample(Qx_DrumB[s - 11], DrumFile(Qx_Instrument_Use[2], s - 11));
  } else if (s == 21) {
    LoadSample(Qx_Instrument[2], String("inst/lead") + String::FromInt(Qx_Instrument_Use[3]) + ".wav");
  } else if (s == 22) {
    LoadSample(Qx_Instrument[3], String("inst/accompany") + String::FromInt(Qx_Instrument_Use[4]) + ".wav");
  } else if (s == 23) {
    LoadSample(Qx_Instrument[4], String("inst/bass") + String::FromInt(Qx_Instrument_Use[5]) + ".wav");
  }

  // Patterns 0..62, one a step; decoding in increasing order leaves each
  // track's count at the highest pattern that holds anything for it.
  if (s >= 5 && s <= 67) {
    const int p = s - 5;
    for (int x = 0; x < kTracks; ++x) {
      const String text = p_Qx_GetData(Qx_TuneID, p, x);
      for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
          const int i = r * kColumns + c;
          const int value = i < text.Length() ? CellValue(text.At(i)) : 0;
          Qx_Data[Cell(p, x, r, c)] = value;
          if (value != 0) Qx_Patterns_Available[x] = p;
        }
      }
    }
  }

  Qx_Loader = s + 1;
  Qx_NextBeat = kFirstRowCountdown;
  if (Qx_Loader > kLoaderSteps) Qx_Loader = 0;
  return 0;
}

int c_QxPlayer::p_Qx_Alive_R() {
  for (int step = 0; step < kStepsPerRender && Qx_Loader > 0; ++step) p_Qx_LoadChunk();
  // The first drawing of every frame while the music is on.
  bb_graphics_Cls(0, 0, 0);
  return 0;
}

String c_QxPlayer::DrumFile(int kit, int n) {
  return String("inst/d") + String::FromInt(kit) + "-" + String::FromInt(n) + ".wav";
}
