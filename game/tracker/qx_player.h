// The music tracker: the game's background music, played from tunes held in
// the program as pattern texts, with short WAV instrument samples on five
// audio channels of its own.
//
// A tune has five tracks: drum kit A (panned left), drum kit B (panned
// right), lead, accompaniment and bass; track x plays on channel
// Qx_HaveChannels - 1 - x (31 down to 27 in the game). The game creates one
// tracker, initialises it once, and calls p_Qx_Alive_R first in every render
// (which runs the staged loader and clears the screen to black) and
// p_Qx_Alive_U in every update (which plays a row every Qx_Tempo + 1 updates).
//
// Files by role:
//   qx_player.cpp     the object, the tune texts and the staged loader
//   qx_sequencer.cpp  the update protocol, row clock, note player, commands
//   qx_pitch.cpp      the pitch table and the chord progressions
//   qx_arranger.cpp   the tune start and the re-arrangement every cycle
//
// Pattern store: pattern p (0..63), track x (0..7), row r (0..63) and
// column c (0..7) live at Qx_Data[p * 4096 + (x * 64 + r) * 8 + c]. Columns
// are note, volume, command and command parameter; 4..7 are spare.
//
// The arrangement comes from the game's one seeded generator, so the same
// tune and seed always sound the same; the tracker leaves bb_random_Seed
// where its last draw put it.
#pragma once

#include <memory>

#include "modules/tarn/audio.h"
#include "native/runtime/array.h"
#include "native/runtime/string.h"

class c_QxPlayer {
 public:
  static constexpr int kTracks = 8;        // room in the pattern store and per-track arrays
  static constexpr int kPatterns = 64;     // 0..62 decoded by the loader, 63 always silent
  static constexpr int kRows = 64;         // rows in a pattern: one cycle
  static constexpr int kColumns = 8;       // cells in a row
  static constexpr int kPatternSize = kTracks * kRows * kColumns;  // 4096
  static constexpr int kTextLength = kRows * kColumns;            // 512 characters per track text
  static constexpr int kLoaderSteps = 70;  // a load runs steps 1..70
  static constexpr int kStepsPerRender = 3;
  static constexpr int kFirstRowCountdown = 15;  // Qx_NextBeat after a load step or a pause: a row 16 updates on
  static constexpr int kDrumSamples = 8;     // samples in a drum kit

  // A tune text character's cell value: "A" is 0 up to the grave accent
  // 31; anything else is 0.
  static int CellValue(int code);
  // Where column c of row r of track x in pattern p sits in Qx_Data.
  static int Cell(int p, int x, int r, int c) { return p * kPatternSize + (x * kRows + r) * kColumns + c; }

  c_QxPlayer();
  c_QxPlayer(const c_QxPlayer&) = delete;
  c_QxPlayer& operator=(const c_QxPlayer&) = delete;

  c_QxPlayer* m_new() { return this; }

  // Object and loader (qx_player.cpp).
  int p_Qx_Init(int fc, int Drums, int Lead, int Accompany, int Bass);
  String p_Qx_GetData(int tune, int p, int x);
  int p_Qx_LoadChunk();
  int p_Qx_Alive_R();

  // Sequencer and note player (qx_sequencer.cpp).
  int p_Qx_Alive_U(int Pause, int MusicOn);
  int p_Qx_MusicPlay();
  int p_Qx_PlayNote(int fBar, int fNote, int fEffect1, int fEffect2, int fEffect3);
  int p_Qx_Stop(int total);

  // Pitch table and chord progressions (qx_pitch.cpp).
  float p_GetPitch(int fn);
  float p_GetPitch_Alpha(int note);
  String p_Qx_GetChord(int fn);

  // Arranger and tune start (qx_arranger.cpp).
  int p_Rand(float fa, float fb);
  int p_Qx_StartTune(int tune, int NewSeed, int Speed);

  String Qx_Filename;
  int Qx_Tempo = 95;
  int Qx_Seed = 0;
  int Qx_SeedPlus = 0;
  int Qx_Loader = 0;
  int Qx_TuneID = 0;
  int Qx_Beat = 0;
  int Qx_Bars = 5;
  int Qx_NextBeat = 0;
  Array<int> Qx_Data;
  Array<int> Qx_Instruments_Available;
  Array<int> Qx_Instrument_Use;
  // The samples are the tracker's own: a replaced one is released, and its
  // buffer goes once no channel plays it any more.
  Array<std::unique_ptr<c_Sound>> Qx_DrumA;
  Array<std::unique_ptr<c_Sound>> Qx_DrumB;
  Array<std::unique_ptr<c_Sound>> Qx_Instrument;
  Array<int> Qx_Pattern_Use;
  Array<int> Qx_Patterns_Available;
  Array<int> Qx_Channel;
  Array<int> Qx_Channel_Playing;
  Array<float> Qx_Fade;
  Array<float> Qx_Pitch;
  Array<float> Qx_Vol;
  Array<int> Qx_Mute;
  Array<int> Qx_NextMute;
  Array<int> Qx_NextMuteOn;
  int Qx_Repeat = 0;
  float Qx_Chord = 0.0f;
  String Qx_ChordStructure;
  int QxE_Play = 0;
  float Qx_Volume = 0.5f;
  int Qx_HaveChannels = 0;

 private:
  // Tune-start and cycle-end pieces shared by the arranger (qx_arranger.cpp).
  void CycleEnd();
  void DrawTrackPlan(int x, bool first);
  void PlanMelodicMutes();
  void KeepOneDrumKit();
  // Loads one sample into a slot, releasing the one it replaces.
  static void LoadSample(std::unique_ptr<c_Sound>& slot, const String& path);
  static String DrumFile(int kit, int n);
  // Applies a pattern-step command to a track's pattern.
  void StepPattern(int x, int k);
};
