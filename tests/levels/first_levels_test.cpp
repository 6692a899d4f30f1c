// The first level of every game type is a welcome: a player who stands a
// moment before setting off still has a way to the door that needs no
// frame-exact timing, and a hesitation along it costs no life.
//
// A few start delays stand for the full range that level_difficulty
// measures (every 8 frames up to two seconds): one at once, one after a
// glance round the screen, one after a long look. Each game type and delay
// is a test of its own, so that they run side by side.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "tests/levels/difficulty.h"
#include "tests/levels/route_play.h"
#include "tests/levels/route_search.h"

// Test names show the game type, not the bytes of the parameter.
void PrintTo(const GameTypeRun& run, std::ostream* os) { *os << run.name; }

namespace {

constexpr int kStartDelays[] = {0, 40, 96};

constexpr const char* kHint = " (build/bin/level_difficulty --details --map N shows where)";

class FirstLevel : public ::testing::TestWithParam<std::tuple<GameTypeRun, int>> {};

TEST_P(FirstLevel, HasACoarseRouteThatNoPauseTurnsIntoADeath) {
  const auto [run, delay] = GetParam();
  GameHarness game;
  const LevelFacts facts = SetUpLevel(game, run.type, 1);
  SCOPED_TRACE(std::string(run.name) + " level 1 (map " + std::to_string(facts.map) + "), start delay " +
               std::to_string(delay));
  // The 8-frame moves alone: a route that needs finer timing is no welcome.
  const DelayMeasure m = MeasureDelay(game, delay, kCoarseAttempts);
  ASSERT_TRUE(m.found) << "no route with 8-frame moves" << kHint;
  EXPECT_GT(m.pauses, 0) << "the route was never paused along";
  EXPECT_EQ(m.pause_deaths, 0) << "of " << m.pauses << " pauses" << kHint;
}

INSTANTIATE_TEST_SUITE_P(GameTypes, FirstLevel,
                         ::testing::Combine(::testing::ValuesIn(kGameTypeRuns), ::testing::ValuesIn(kStartDelays)),
                         [](const ::testing::TestParamInfo<FirstLevel::ParamType>& info) {
                           return std::string(std::get<0>(info.param).name) + "_delay" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
