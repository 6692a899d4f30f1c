// Enemies on fixture rooms: where they turn (range, walls, ledges, floors
// under a dropper), that they freeze but keep animating while paused, and what
// they do to the hero.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/gameplay/fixture.h"

namespace {

// Slots of an enemy's ten-int record in the grid: the offset it has patrolled from its home cell,
// its speed, its direction (+1 or -1, as set and compared below) and how far it may stray; slot 2
// is read further down as its animation phase.
constexpr int kOffset = 4, kSpeed = 5, kDirection = 6, kRange = 7;

// First int of cell (x, y) in a grid 64 cells wide with ten ints a cell; (10, 10) gives (640 + 10)
// * 10 = 6500.
int Cell(int x, int y) { return (y * 64 + x) * 10; }

// Gives the enemy at (x, y) a known speed and range, back at its home cell.
void Tune(c_MyApp& app, int x, int y, int speed, int range) {
  const int cell = Cell(x, y);
  app.Grid[cell + kOffset] = 0;
  app.Grid[cell + kSpeed] = speed;
  // Starting at offset 0 heading +1 makes the first turn come at +range and the next at -range.
  app.Grid[cell + kDirection] = 1;
  app.Grid[cell + kRange] = range;
}

struct Patrol {
  int low = 0, high = 0;
  std::vector<int> turns;  // frames at which the direction changed
};

// Steps the game and follows one enemy's offset; low and high start at 0, the home offset, and a
// turn is any frame whose direction differs from the frame before.
Patrol Watch(FixtureGame& game, int x, int y, int frames) {
  c_MyApp& app = game.app();
  Patrol patrol;
  // Read before the first step so that a turn in frame 1 is caught.
  int direction = app.Grid[Cell(x, y) + kDirection];
  for (int frame = 1; frame <= frames; ++frame) {
    game.Step();
    const int offset = app.Grid[Cell(x, y) + kOffset];
    patrol.low = std::min(patrol.low, offset);
    patrol.high = std::max(patrol.high, offset);
    if (app.Grid[Cell(x, y) + kDirection] != direction) patrol.turns.push_back(frame);
    direction = app.Grid[Cell(x, y) + kDirection];
  }
  return patrol;
}

}  // namespace

TEST(Enemies, FlyerTurnsAtItsRange) {
  FixtureGame game;
  game.Load(Room().Put(10, 10, "4"));
  Tune(game.app(), 10, 10, 2, 48);
  const Patrol patrol = Watch(game, 10, 10, 80);
  EXPECT_EQ(patrol.high, 48);
  EXPECT_EQ(patrol.low, -48);
  // Speed 2, range 48: out to 48 in 24 frames, then 96 units back to -48 at 2 a frame, 48 frames
  // more, so the second turn comes at frame 72.
  EXPECT_EQ(patrol.turns, (std::vector<int>{24, 72}));
}

TEST(Enemies, WallAheadTurnsItFirst) {
  // A wall two cells ahead, in its row or the row above: turns at offset 16.
  for (int wall_row : {10, 9}) {
    FixtureGame game;
    game.Load(Room().Put(10, 10, "4").Put(12, wall_row, "3"));
    Tune(game.app(), 10, 10, 2, 64);
    const Patrol patrol = Watch(game, 10, 10, 50);
    EXPECT_EQ(patrol.high, 16) << "wall in row " << wall_row;
    EXPECT_EQ(patrol.low, -64);
  }
}

TEST(Enemies, WalkerTurnsAtLedgesAndFlyerCrossesGaps) {
  // Platform of columns 8..12 under row 10.
  FixtureGame game;
  game.Load(Room().Put(8, 11, "11111").Put(10, 10, "4").Put(10, 14, "4"));
  c_MyApp& app = game.app();
  ASSERT_EQ(app.Grid[Cell(10, 10)], 5) << "on a floor: a walker";
  ASSERT_EQ(app.Grid[Cell(10, 14)], 4) << "over empty space: a flyer";
  Tune(app, 10, 10, 1, 128);
  Tune(app, 10, 14, 1, 128);
  // Each frame's offset and direction of both enemies, checked whole against the golden
  // enemy_patrols trace.
  std::string trace;
  Patrol walker, flyer;
  for (int frame = 1; frame <= 160; ++frame) {
    game.Step();
    const int w = app.Grid[Cell(10, 10) + kOffset], f = app.Grid[Cell(10, 14) + kOffset];
    walker.high = std::max(walker.high, w);
    walker.low = std::min(walker.low, w);
    flyer.high = std::max(flyer.high, f);
    trace += "walker " + std::to_string(w) + " " + std::to_string(app.Grid[Cell(10, 10) + kDirection]) + "  flyer " +
             std::to_string(f) + " " + std::to_string(app.Grid[Cell(10, 14) + kDirection]) + "\n";
  }
  EXPECT_EQ(walker.high, 32) << "stops over column 12, the platform's end";
  EXPECT_EQ(walker.low, -32) << "and over column 8";
  EXPECT_EQ(flyer.high, 128);
  ExpectTrace("enemy_patrols", trace);
}

TEST(Enemies, WalkerKeepsGoingWhenAWallStandsOverAGap) {
  // The wall turns it, the gap turns it back: it walks on into the wall's column.
  FixtureGame game;
  game.Load(Room().Put(8, 11, "11111").Put(10, 10, "4").Put(13, 10, "3"));
  Tune(game.app(), 10, 10, 2, 48);
  EXPECT_EQ(Watch(game, 10, 10, 30).high, 48);
}

TEST(Enemies, DropperTurnsBeforeAFloorAndPassesThroughKeys) {
  FixtureGame game;
  // Along column 10: the dropper in row 5, a key in row 7 on its way down, a crumbling floor in
  // row 9 and a conveyor in row 2 above it.
  game.Load(Room().Put(10, 5, "6").Put(10, 7, "A").Put(10, 9, "2").Put(10, 2, "E"));
  Tune(game.app(), 10, 5, 2, 128);
  const Patrol patrol = Watch(game, 10, 5, 80);
  EXPECT_EQ(patrol.high, 48) << "stops over the crumbling floor in row 9";
  EXPECT_EQ(patrol.low, -32) << "and under the conveyor in row 2";
  EXPECT_EQ(game.app().Grid[Cell(10, 7)], 10) << "the key is still there";
}

TEST(Enemies, PausedEnemiesAnimateInPlace) {
  FixtureGame game;
  game.Load(Room().Put(10, 10, "4"));
  c_MyApp& app = game.app();
  Tune(app, 10, 10, 1, 64);
  game.Step(0, 5);
  app.Paused = 1;
  // Slot 2 is the phase; at speed 1 it should still go up one a frame, modulo 32, while the offset
  // holds.
  const int offset = app.Grid[Cell(10, 10) + kOffset], phase = app.Grid[Cell(10, 10) + 2];
  game.Step(0, 3);
  EXPECT_EQ(app.Grid[Cell(10, 10) + kOffset], offset);
  EXPECT_EQ(app.Grid[Cell(10, 10) + 2], (phase + 3) % 32);
}

TEST(Enemies, TouchKillsAndSaysWhich) {
  const struct {
    const char* enemy;
    int x, y, direction;  // towards the hero
    const char* line;
  } cases[] = {{"4", 6, 22, -1, "Killed by <> @ 6,22\n"}, {"6", 2, 17, 1, "Killed by ^v @ 2,17\n"}};
  for (const auto& c : cases) {
    FixtureGame game;
    game.Load(Room().Put(c.x, c.y, c.enemy).Put(2, 22, "S"));
    c_MyApp& app = game.app();
    const int cell = Cell(c.x, c.y);
    app.Grid[cell + kDirection] = c.direction;
    app.Grid[cell + kSpeed] = 2;
    app.Grid[cell + kRange] = 128;
    // The death message goes to standard output, captured here to find the line naming the enemy
    // and its home cell.
    testing::internal::CaptureStdout();
    // Ends at the first lost life, so the captured output holds just that death, or after 60
    // frames.
    for (int i = 0; i < 60 && app.Lives == 3; ++i) game.Step();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(app.Lives, 2) << c.enemy;
    EXPECT_NE(out.find(c.line), std::string::npos) << out;
  }
}
