// The starts players hear first (the first game of each type, and story
// level 2), played as the game plays them and mixed by OpenAL Soft through
// its loopback device, held to what the music promises a listener: it never
// all but stops, every cycle is loud enough and none jumps far above the one
// before, left and right stay in balance, little lies below what small
// speakers play, there is headroom with every track on, and notes start on
// their rows. tunes_render prints the same figures for many more levels.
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

std::string StartName(const testing::TestParamInfo<GameTune>& info) {
  std::string name;
  for (char c : info.param.name)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Tunes, FirstHeardStart, testing::ValuesIn(FirstHeard()), StartName);

}  // namespace
