// The tune start and the re-arrangement at each cycle end. The expected
// choices were worked out by hand from the generator's arithmetic (seed x
// 1664525 + 1013904223, top 24 bits, every step rounded to single precision)
// and the order of draws, not taken from this code.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "game/tracker/qx_player.h"
#include "modules/marmox/random.h"

namespace {

using Five = std::array<int, 5>;

Five Take(const Array<int>& values, int from = 0) {
  Five five{};
  for (int i = 0; i < 5; ++i) five[i] = values[from + i];
  return five;
}

// A tracker as the game initialises it, without an audio device: the
// arranger's draws do not depend on what is heard.
struct Arranged {
  Arranged() { player.p_Qx_Init(32, 4, 3, 3, 4); }
  // As the load of the tune leaves the pattern counts.
  void Loaded(const Five& patterns) {
    for (int x = 0; x < 5; ++x) player.Qx_Patterns_Available[x] = patterns[x];
    player.Qx_Loader = 0;
    player.Qx_Tempo = 0;  // a row on every call of the row clock
  }
  void PlayCycle() {
    for (int row = 0; row < 64; ++row) {
      player.Qx_NextBeat = 0;
      player.p_Qx_MusicPlay();
    }
  }
  // One row, then the cycle end.
  void EndCycle() {
    player.Qx_Beat = 63;
    player.Qx_NextBeat = 0;
    player.p_Qx_MusicPlay();
  }
  c_QxPlayer player;
};

TEST(TrackerArranger, RandDrawsWholeNumbersFromTheSharedGenerator) {
  c_QxPlayer player;
  bb_random_Seed = 1234;
  for (int expected : {4, 2, 4, 2, 5, 2}) EXPECT_EQ(player.p_Rand(1, 5), expected);
  bb_random_Seed = 1234;
  for (int expected : {1, 0, 1, 0, 1, 0, 0, 0}) EXPECT_EQ(player.p_Rand(0, 1), expected);
  bb_random_Seed = 1234;
  EXPECT_EQ(player.p_Rand(0, 0), 0);
  EXPECT_EQ(bb_random_Seed, -1227039223);  // still one step
}

// The first game after start-up is at level 0: tune (0 + 3 x type) mod 4,
// seed 3717 x type.
struct FirstGame {
  int type, tune, seed;
  Five use;  // kit A, kit B, lead, accompaniment, bass
  Five mute, next_mute, next_mute_on;
  int seed_after;
  Five patterns_available;  // what the tune's load finds
  // The first new arrangement, drawn at the end of cycle 2.
  Five pattern1, mute1, next_mute1, next_mute_on1;
  char fifth_chord;  // first letter of the progression drawn after cycle 4
};

std::string TypeName(const FirstGame& g) { return "Type" + std::to_string(g.type); }

void PrintTo(const FirstGame& g, std::ostream* os) { *os << TypeName(g); }

const FirstGame kFirstGames[] = {
    // In all three the start's own draws already plan two melodic tracks
    // playing; the plan is still drawn again once, which moves the seed on.
    {1, 3, 3717, {1, 3, 3, 3, 4}, {1, 0, 1, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, 1017228427,
     {0, 0, 1, 1, 1}, {0, 0, 1, 1, 1}, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 1}, {0, 0, 1, 0, 0}, 'q'},
    {2, 2, 7434, {3, 3, 3, 2, 2}, {0, 1, 1, 0, 1}, {1, 0, 0, 1, 0}, {1, 0, 0, 1, 0}, 1786419297,
     {0, 0, 3, 3, 3}, {0, 0, 1, 0, 3}, {1, 0, 0, 1, 0}, {0, 0, 1, 0, 0}, {0, 1, 1, 0, 1}, 'q'},
    {3, 1, 11151, {1, 3, 2, 1, 4}, {0, 1, 0, 1, 0}, {1, 0, 0, 1, 0}, {1, 0, 1, 1, 0}, 799956722,
     {0, 0, 1, 1, 1}, {0, 0, 1, 1, 0}, {1, 0, 0, 1, 0}, {0, 0, 1, 0, 0}, {0, 1, 0, 0, 1}, 'q'},
};

class FirstGameMusic : public ::testing::TestWithParam<FirstGame> {};

TEST_P(FirstGameMusic, StartChoosesInstrumentsMutesAndPlans) {
  const FirstGame& g = GetParam();
  Arranged a;
  c_QxPlayer& p = a.player;
  bb_random_Seed = 99;
  p.p_Qx_StartTune((0 + 3 * g.type) % 4, 0 + 3717 * g.type, 4);
  EXPECT_EQ(p.Qx_TuneID, g.tune);
  EXPECT_EQ(p.Qx_Seed, g.seed);
  EXPECT_EQ(p.Qx_Filename, String::FromInt(g.tune));
  EXPECT_EQ(Take(p.Qx_Instrument_Use, 1), g.use);
  EXPECT_EQ(Take(p.Qx_Mute), g.mute);
  EXPECT_EQ(Take(p.Qx_NextMute), g.next_mute);
  EXPECT_EQ(Take(p.Qx_NextMuteOn), g.next_mute_on);
  EXPECT_EQ(bb_random_Seed, g.seed_after);
  EXPECT_EQ(Take(p.Qx_Pattern_Use), (Five{}));
  EXPECT_EQ(Take(p.Qx_Channel), (Five{31, 30, 29, 28, 27}));
  EXPECT_EQ(p.Qx_Repeat, 2);
  EXPECT_EQ(p.Qx_Beat, 0);
  EXPECT_EQ(p.Qx_NextBeat, 15);
  EXPECT_EQ(p.Qx_Loader, 1);
  EXPECT_EQ(p.QxE_Play, 2);
  EXPECT_EQ(p.Qx_Tempo, 4);
  EXPECT_EQ(p.Qx_SeedPlus, 0);
  EXPECT_EQ(p.Qx_ChordStructure, String("qqjj"));
}

TEST_P(FirstGameMusic, CyclesMoveTheChordAndEverySecondDrawsANewArrangement) {
  const FirstGame& g = GetParam();
  Arranged a;
  c_QxPlayer& p = a.player;
  p.p_Qx_StartTune(g.tune, g.seed, 4);
  a.Loaded(g.patterns_available);

  std::string chords;
  for (int cycle = 1; cycle <= 5; ++cycle) {
    chords += static_cast<char>(p.Qx_ChordStructure.At(0));
    a.PlayCycle();
    if (cycle == 1) {
      // The first arrangement lasts two cycles.
      EXPECT_EQ(p.Qx_Repeat, 1);
      EXPECT_EQ(Take(p.Qx_Mute), g.mute);
    }
    if (cycle == 2) {
      EXPECT_EQ(p.Qx_SeedPlus, 1);
      EXPECT_EQ(p.Qx_Repeat, 2);
      EXPECT_EQ(Take(p.Qx_Pattern_Use), g.pattern1);
      EXPECT_EQ(Take(p.Qx_Mute), g.mute1);
      EXPECT_EQ(Take(p.Qx_NextMute), g.next_mute1);
      EXPECT_EQ(Take(p.Qx_NextMuteOn), g.next_mute_on1);
    }
  }
  EXPECT_EQ(chords, std::string("qqjj") + g.fifth_chord);
  EXPECT_EQ(p.Qx_SeedPlus, 2);
}

INSTANTIATE_TEST_SUITE_P(EachGameType, FirstGameMusic, ::testing::ValuesIn(kFirstGames),
                         [](const auto& info) { return TypeName(info.param); });

TEST(TrackerArranger, EveryArrangementKeepsADrumKitAndTwoMelodicTracksAndItsPatterns) {
  for (int seed = 0; seed < 400; ++seed) {
    Arranged a;
    c_QxPlayer& p = a.player;
    p.p_Qx_StartTune(2, seed * 37, 4);
    ASSERT_FALSE(p.Qx_Mute[0] == 1 && p.Qx_Mute[1] == 1) << seed;
    p.Qx_NextMute[0] = p.Qx_NextMute[1] = 1;  // the first arrangement must repair even this
    a.Loaded({0, 0, 3, 3, 3});
    for (int cycle = 1; cycle <= 12; ++cycle) {
      a.EndCycle();
      if (cycle % 2 == 1) continue;
      SCOPED_TRACE(testing::Message() << "seed " << seed << " cycle " << cycle);
      ASSERT_FALSE(p.Qx_Mute[0] == 1 && p.Qx_Mute[1] == 1);
      ASSERT_LE(p.Qx_NextMute[2] + p.Qx_NextMute[3] + p.Qx_NextMute[4], 1);
      if (cycle > 2) {
        ASSERT_LE(p.Qx_Mute[2] + p.Qx_Mute[3] + p.Qx_Mute[4], 1);
      }
      ASSERT_EQ(p.Qx_Pattern_Use[0] + p.Qx_Pattern_Use[1], 0);
      for (int x = 2; x < 5; ++x) ASSERT_TRUE(p.Qx_Pattern_Use[x] >= 0 && p.Qx_Pattern_Use[x] <= 3);
    }
  }
}

TEST(TrackerArranger, AStartDuringPlayRestartsTheLoadAndKeepsWhatIsSounding) {
  Arranged a;
  c_QxPlayer& p = a.player;
  p.p_Qx_StartTune(1, 5, 4);
  a.Loaded({0, 0, 1, 1, 1});
  a.PlayCycle();
  a.PlayCycle();
  p.Qx_Channel_Playing[2] = 1;
  p.Qx_Vol[2] = 0.7f;
  p.Qx_Pitch[2] = 1.5f;
  p.p_Qx_StartTune(3, 6, 5);
  EXPECT_EQ(p.Qx_Loader, 1);
  EXPECT_EQ(p.Qx_SeedPlus, 0);
  EXPECT_EQ(Take(p.Qx_Patterns_Available), (Five{}));
  EXPECT_EQ(p.Qx_Channel_Playing[2], 1);
  EXPECT_EQ(p.Qx_Vol[2], 0.7f);
  EXPECT_EQ(p.Qx_Pitch[2], 1.5f);
}

}  // namespace
