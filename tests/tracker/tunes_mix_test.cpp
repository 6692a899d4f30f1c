// The starts players hear first (the first game of each type, and story
// level 2), played as the game plays them and mixed by OpenAL Soft through
// its loopback device, held to what the music promises a listener: it never
// all but stops, every cycle is loud enough and none jumps far above the one
// before, left and right stay in balance, little lies below what small
// speakers play, there is headroom with every track on, notes start on
// their rows, and the effects of play stand out from the loudest cycle
// without the two together clipping. The samples themselves: basses that a
// laptop's speakers still play, and tonal drums whose tails end without
// steps. tunes_render prints the same figures for many more levels.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>

#include "tests/audio/loopback_test.h"
#include "tests/tracker/music_figures.h"
#include "tests/tracker/tune_playback.h"

namespace music {

void PrintTo(const GameTune& g, std::ostream* os) {
  *os << g.name << " (tune " << g.Tune() << ", seed " << g.Seed() << ")";
}

}  // namespace music

namespace {

using namespace music;

// Twelve cycles reach every start's first cycle on the chord that moves
// everything an octave down.
constexpr int kCycles = 12;

class FirstHeardStart : public LoopbackTest, public testing::WithParamInterface<GameTune> {};

std::string Describe(size_t index, const CyclePlayed& c) {
  return "cycle " + std::to_string(index + 1) + " (chord " + c.chord + ", tracks " + c.tracks + ")";
}

TEST_P(FirstHeardStart, StaysFullBalancedAndWithinWhatSmallSpeakersPlay) {
  const GameTune& g = GetParam();
  const Played p = Play(loopback, g.Tune(), g.Seed(), kCycles);
  ASSERT_EQ(p.cycles.size(), size_t(kCycles));
  EXPECT_LT(100 * NearSilentShare(p.frames, 0, p.Frames()), target::kNearSilentPercent);
  double before = NAN;
  for (size_t c = 0; c < p.cycles.size(); ++c) {
    const CyclePlayed& cycle = p.cycles[c];
    const CycleFigures f = MeasureCycle(p.frames, cycle.from, cycle.to);
    const bool bothKits = cycle.tracks[0] != '-' && cycle.tracks[1] != '-';
    EXPECT_GE(f.rms, target::kQuietestCycleDbfs) << Describe(c, cycle);
    if (c > 0) {
      EXPECT_LE(f.rms - before, target::kRiseDb) << Describe(c, cycle);
    }
    EXPECT_LE(std::fabs(f.balance), bothKits ? target::kBalanceBothKitsDb : target::kBalanceOneKitDb)
        << Describe(c, cycle);
    EXPECT_LE(f.lowBand, target::kLowBandDb) << Describe(c, cycle);
    before = f.rms;
  }
}

TEST_P(FirstHeardStart, KeepsHeadroomWithEveryTrackOn) {
  const GameTune& g = GetParam();
  Listening all;
  all.tracks = Listening::All;
  const Played p = Play(loopback, g.Tune(), g.Seed(), kCycles, all);
  EXPECT_LT(Db(Measure(p.frames, 0, p.Frames()).peak), target::kPeakDbfs);
}

TEST_P(FirstHeardStart, StartsNotesOnTheirRows) {
  const GameTune& g = GetParam();
  const Played p = Play(loopback, g.Tune(), g.Seed(), kCycles);
  const Onsets o = FindOnsets(p);
  EXPECT_GT(o.found, 100);
  EXPECT_EQ(o.onGrid, o.found) << "the farthest onset is " << o.worstMs << " ms from a row start";
  EXPECT_LE(o.worstMs, target::kOnsetMs);
}

TEST_P(FirstHeardStart, LetsTheEffectsOfPlayStandOutFromItsLoudestCycle) {
  const GameTune& g = GetParam();
  const Played p = Play(loopback, g.Tune(), g.Seed(), kCycles);
  size_t loudest = 0;
  for (size_t c = 1; c < p.cycles.size(); ++c)
    if (Measure(p.frames, p.cycles[c].from, p.cycles[c].to).rms >
        Measure(p.frames, p.cycles[loudest].from, p.cycles[loudest].to).rms)
      loudest = c;
  for (const GameEffect& effect : GameplayEffects()) {
    const std::vector<float> sound = PlayFile(loopback, effect.file, 1.0);
    ASSERT_FALSE(sound.empty()) << effect.file;
    const EffectOverMusic e = MeasureEffect(sound, p.frames, p.cycles[loudest].from, p.cycles[loudest].to);
    EXPECT_GE(e.overDb, target::kEffectsOverMusicDb) << effect.name << " against " << Describe(loudest, p.cycles[loudest]);
    EXPECT_LT(e.together, target::kTogetherPeakDbfs) << effect.name << " with " << Describe(loudest, p.cycles[loudest]);
  }
}

std::string StartName(const testing::TestParamInfo<GameTune>& info) {
  std::string name;
  for (char c : info.param.name)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Tunes, FirstHeardStart, testing::ValuesIn(FirstHeard()), StartName);

using Samples = LoopbackTest;

// A bass note at 55 Hz (the lowest) and at 82 Hz through a small speaker,
// and each bass at its own C above 1.5 kHz.
TEST_F(Samples, BassesReachSmallSpeakersAndStayWarm) {
  for (int v = 1; v <= kVariants[4]; ++v) {
    const BassFigures b = MeasureBass(loopback, v);
    EXPECT_LE(b.lost55, target::kBassLoss55Db) << "bass" << v << " at " << kLowestBassHz << " Hz";
    EXPECT_LE(b.lost82, target::kBassLoss82Db) << "bass" << v << " at " << kLowBassEHz << " Hz";
    EXPECT_LE(b.above1500, target::kBassAbove1500Db) << "bass" << v;
  }
}

// Kicks and toms: a tone dying away, which a step in its tail clicks in.
TEST_F(Samples, TonalDrumsDieAwayWithoutSteps) {
  for (const std::string& file : TonalDrumFiles()) {
    const std::vector<float> f = PlayFile(loopback, file, 0.4);
    ASSERT_FALSE(f.empty()) << file;
    EXPECT_LE(TailStepDb(f), target::kTailStepDb) << file;
  }
}

}  // namespace
