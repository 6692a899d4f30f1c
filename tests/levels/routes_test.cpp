// Every level the game sets up can be finished: the stored routes
// (routes.txt) are played through the whole game with the real keys, each
// game type as one game from level 1 on, and every level must end at its
// door, without a death, with air to spare; the story game then ends won.
// And no enemy can reach the hero where a level starts him.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/levels/route_play.h"
#include "tests/support/gameplay_driver.h"

// Test names show the game type, not the bytes of the parameter.
void PrintTo(const GameTypeRun& run, std::ostream* os) { *os << run.name; }

namespace {

// A route must leave at least this share of the level's air: a player who
// dawdles or waits for an enemy still has room.
constexpr int kAirShareToSpare = 4;  // a quarter

// A changed map, level set-up or gameplay needs its routes found again.
constexpr const char* kHint = " (after changing a map or the gameplay: build/bin/find_routes tests/levels/routes.txt)";

class RoutesTest : public ::testing::TestWithParam<GameTypeRun> {};

TEST_P(RoutesTest, EveryLevelEndsAtItsDoorWithAirToSpare) {
  const GameTypeRun run = GetParam();
  RouteBook book;
  std::string error;
  ASSERT_TRUE(ReadRouteBook(WENDLEFOSS_ROUTES_FILE, book, error)) << error;

  GameHarness game;
  StartGame(game, run.type);
  c_MyApp& app = game.app();
  for (int level = 1; level <= run.levels; ++level) {
    SCOPED_TRACE(std::string(run.name) + " level " + std::to_string(level));
    ASSERT_EQ(app.Level, level);
    const auto it = book.find({run.type, level});
    ASSERT_NE(it, book.end()) << "no route" << kHint;
    Route route;
    ASSERT_TRUE(DecodeRoute(it->second, route)) << it->second;

    const LevelPlay play = PlayRoute(game, route);
    ASSERT_FALSE(play.died) << "died after " << play.frames << " frames on map " << play.map << kHint;
    ASSERT_TRUE(play.completed) << "the door was not reached on map " << play.map << kHint;
    EXPECT_GE(play.air_left, play.air_max / kAirShareToSpare) << "map " << play.map;
    ASSERT_TRUE(FinishLevel(game));
  }
  if (run.type == 2) {
    // Story level 17 is the map without keys: the game ends, won.
    EXPECT_EQ(app.EndofGame, 1);
    EXPECT_EQ(app.Level, 17);
  } else {
    EXPECT_EQ(app.EndofGame, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(GameTypes, RoutesTest, ::testing::ValuesIn(kGameTypeRuns),
                         [](const ::testing::TestParamInfo<GameTypeRun>& info) { return std::string(info.param.name); });

// The longest patrol, out and back: 4 x 128 sixteenths at 1 a frame.
constexpr int kLongestPatrolFrames = 512;

TEST(LevelStart, AHeroWhoStaysWhereHeAppearsOutlastsEveryPatrol) {
  for (const GameTypeRun& run : kGameTypeRuns) {
    GameHarness game;
    StartGame(game, run.type);
    c_MyApp& app = game.app();
    for (int level = 1; level <= run.levels; ++level) {
      app.Level = level;
      app.p_GetLevel(level);
      StepGameplay(app, 0);  // builds the level
      const int lives = app.Lives;
      for (int frame = 0; frame < kLongestPatrolFrames + 60 && app.Lives == lives; ++frame) StepGameplay(app, 0);
      EXPECT_EQ(app.Lives, lives) << run.name << " level " << level << " (map " << app.LevImg << ")";
    }
  }
}

TEST(RouteScript, RunsOfControlsRoundTrip) {
  const Route route = {0, 0, kHoldRight, kHoldRight | kHoldJump, kHoldRight, kHoldLeft, kHoldLeft, kHoldLeft};
  EXPECT_EQ(EncodeRoute(route), "-2 R1 JR1 R1 L3");
  Route back;
  ASSERT_TRUE(DecodeRoute("-2 R1 JR1 R1 L3", back));
  EXPECT_EQ(back, route);
  for (const char* broken : {"R", "X3", "R1x", "3"}) EXPECT_FALSE(DecodeRoute(broken, back)) << broken;
}

}  // namespace
