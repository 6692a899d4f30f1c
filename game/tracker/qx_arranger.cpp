// The arranger: a tune's few patterns become music that keeps changing but is
// the same every time for the same seed. A tune start picks the instrument
// variants, first patterns, mutes and chord progression; every cycle end moves
// the chord on, and every second one draws a new arrangement: for each track
// a pattern, a mute, and the plans for the arrangement after.
//
// Every draw comes from the game's one generator, reseeded from the tune's
// seed and the count of arrangements, so the order and number of the draws is
// the music itself. The seed is left where the last draw put it.
#include <cmath>

#include "game/tracker/qx_player.h"
#include "modules/marmox/random.h"

namespace {

constexpr int kWarmUpStart = 11;  // draws thrown away after each reseed of a start or arrangement
constexpr int kWarmUpCycle = 16;  // and after the reseed at each cycle end
constexpr int kChordProgressions = 5;
const char* const kFirstProgression = "qqjj";

// The seed of track x's draws in arrangement n, wrapping like the generator.
int TrackSeed(int seed, int n, int x) {
  return static_cast<int>(static_cast<unsigned>(seed) + 9u * static_cast<unsigned>(n) + 7u * static_cast<unsigned>(x));
}

}  // namespace

int c_QxPlayer::p_Rand(float fa, float fb) { return static_cast<int>(std::floor(bb_random_Rnd2(fa, fb + 0.99f))); }

int c_QxPlayer::p_Qx_StartTune(int tune, int NewSeed, int Speed) {
  Qx_TuneID = tune;
  Qx_SeedPlus = 0;
  Qx_Seed = NewSeed;
  Qx_NextBeat = kFirstRowCountdown;
  Qx_Beat = 0;
  Qx_Tempo = Speed;
  QxE_Play = 2;
  Qx_Loader = 1;
  Qx_Filename = String::FromInt(tune);

  // The pattern counts fill in as the load decodes the new tune.
  for (int x = 0; x < Qx_Bars; ++x) {
    Qx_Patterns_Available[x] = 0;
    Qx_Pattern_Use[x] = 0;
  }
  for (int x = 0; x < Qx_Bars; ++x) Qx_Channel[x] = Qx_HaveChannels - 1 - x;

  bb_random_Seed = NewSeed;
  for (int i = 0; i < kWarmUpStart; ++i) p_Rand(1, 5);
  // Both drum kits come from the one set of kits.
  const int kits = Qx_Instruments_Available[1];
  Qx_Instrument_Use[1] = p_Rand(1, kits);
  Qx_Instrument_Use[2] = p_Rand(1, kits);
  Qx_Instrument_Use[3] = p_Rand(1, Qx_Instruments_Available[2]);
  Qx_Instrument_Use[4] = p_Rand(1, Qx_Instruments_Available[3]);
  Qx_Instrument_Use[5] = p_Rand(1, Qx_Instruments_Available[4]);

  for (int x = 0; x < Qx_Bars; ++x) DrawTrackPlan(x, true);
  PlanMelodicMutes();
  KeepOneDrumKit();
  Qx_Repeat = 2;
  Qx_ChordStructure = kFirstProgression;
  return 0;
}

// Each track's draws have a seed of their own, so a track's plan does not
// depend on how many draws the tracks before it took.
void c_QxPlayer::DrawTrackPlan(int x, bool first) {
  bb_random_Seed = TrackSeed(Qx_Seed, Qx_SeedPlus, x);
  for (int i = 0; i < kWarmUpStart; ++i) p_Rand(1, 5);
  Qx_Pattern_Use[x] = p_Rand(0, Qx_Patterns_Available[x]);
  if (first) {
    Qx_NextMute[x] = p_Rand(0, 1);
    Qx_NextMuteOn[x] = p_Rand(0, 1);
    Qx_Mute[x] = p_Rand(0, 1);
  } else {
    Qx_Mute[x] = Qx_NextMute[x];
    Qx_NextMute[x] = p_Rand(0, 1);
    Qx_NextMuteOn[x] = p_Rand(0, 1);
  }
}

// At most one of lead, accompaniment and bass is planned silent. The three
// are drawn at least once and drawn again until two of them play.
void c_QxPlayer::PlanMelodicMutes() {
  int playing = 0;
  do {
    Qx_NextMute[2] = p_Rand(0, 1);
    Qx_NextMute[3] = p_Rand(0, 1);
    Qx_NextMute[4] = p_Rand(0, 1);
    playing = (Qx_NextMute[2] == 0) + (Qx_NextMute[3] == 0) + (Qx_NextMute[4] == 0);
  } while (playing < 2);
}

void c_QxPlayer::KeepOneDrumKit() {
  if (Qx_Mute[0] == 1 && Qx_Mute[1] == 1) Qx_Mute[0] = 0;
}

// Run right after row 63, with the row counter back at 0. Each chord letter
// lasts one cycle; after the last one a new progression is drawn (the space
// only fills the place the letter removal takes).
void c_QxPlayer::CycleEnd() {
  bb_random_Seed = TrackSeed(Qx_Seed, Qx_SeedPlus, 0);
  for (int i = 0; i < kWarmUpCycle; ++i) p_Rand(1, 5);
  if (Qx_ChordStructure.Length() == 1) {
    Qx_ChordStructure = String(" ") + p_Qx_GetChord(p_Rand(0, kChordProgressions - 1));
  }
  if (Qx_ChordStructure.Length() > 1) Qx_ChordStructure = Qx_ChordStructure.Slice(1);

  Qx_Repeat -= 1;
  if (Qx_Repeat >= 1) return;
  // The second pass has ended: a new arrangement for the next two cycles.
  Qx_Repeat = 2;
  Qx_SeedPlus += 1;
  for (int x = 0; x < Qx_Bars; ++x) DrawTrackPlan(x, false);
  PlanMelodicMutes();
  KeepOneDrumKit();
}
