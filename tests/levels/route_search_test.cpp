// The route search on small rooms: it finds a way past a jump and an
// enemy to the door, the way replays through the whole game, and a room
// whose key is walled in gives no route and leaves the game as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/levels/route_play.h"
#include "tests/levels/route_search.h"
#include "tests/support/gameplay_driver.h"

namespace {

// A 32 x 32 map: walls round rows 0..23, a floor along the bottom, the rest
// empty until put in (map characters: '1' floor, '3' wall, '4' enemy, 'A'
// key, 'B' door).
class Room {
 public:
  Room() : rows_(32, std::string(32, '0')) {
    for (int y = 0; y <= 23; ++y) rows_[y][0] = rows_[y][31] = '3';
    rows_[0] = std::string(32, '3');
    rows_[23] = "3" + std::string(30, '1') + "3";
  }
  Room& Put(int x, int y, const std::string& cells) {
    rows_.at(y).replace(x, cells.size(), cells);
    return *this;
  }
  // The door at the floor's right end.
  Room& Door() { return Put(28, 21, "BB").Put(28, 22, "BB"); }
  String Map() const {
    std::string all;
    for (const std::string& row : rows_) all += row;
    return String(all.c_str());
  }

 private:
  std::vector<std::string> rows_;
};

// Plays story level 1 of a fresh game on room instead of its stored map.
void PlayOn(GameHarness& game, const Room& room) {
  StartGame(game, 2);
  c_MyApp& app = game.app();
  app.p_GetLevel(app.Level);
  app.LevDat = room.Map();
  HoldControls(game, 0);
  game.Update();  // builds the room
}

TEST(RouteSearch, FindsAWayUpAndPastAnEnemyThatReplaysInTheWholeGame) {
  // The key waits on a ledge three rows up; the door stands at the far end
  // of the floor, where a lizard walks to and fro.
  const Room room = Room().Put(6, 20, "1111").Put(8, 19, "A").Put(18, 22, "4").Door();
  GameHarness game;
  PlayOn(game, room);
  c_MyApp& app = game.app();
  const int air = app.Air, px = app.px, py = app.py;

  Route route;
  RouteSearchStats stats;
  ASSERT_TRUE(FindRoute(app, route, {}, &stats));
  EXPECT_GT(stats.moves, 0);
  // The search leaves the game where it found it.
  EXPECT_EQ(app.Air, air);
  EXPECT_EQ(app.px, px);
  EXPECT_EQ(app.py, py);

  const LevelPlay play = PlayRoute(game, route);
  EXPECT_FALSE(play.died);
  EXPECT_TRUE(play.completed);
  EXPECT_EQ(app.Score, 100 + 100);  // the key, then the first frame of the tally
}

TEST(RouteSearch, AKeyWalledInGivesNoRoute) {
  const Room room = Room().Put(14, 19, "333").Put(14, 20, "3A3").Put(14, 21, "333").Put(14, 22, "333").Door();
  GameHarness game;
  PlayOn(game, room);
  c_MyApp& app = game.app();
  RouteSearchOptions options;
  options.move_limit = 200000;
  Route route;
  EXPECT_FALSE(FindRoute(app, route, options));
  EXPECT_TRUE(route.empty());
  EXPECT_EQ(app.px, 1);
  EXPECT_EQ(app.GameStage, 1);
}

}  // namespace
