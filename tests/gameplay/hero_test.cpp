// The hero on fixture rooms: walking, the jump arc, the grace frames after
// walking off an edge, head bumps, landing, falls, crumbling floors and
// conveyors. The expected numbers come from the movement rules worked
// through by hand (a jump lifts 0.35 cos(angle) a frame for angles 8..88
// against gravity); the golden traces hold every frame.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/gameplay/fixture.h"

namespace {

// Hero standing on the bottom floor at column x.
Room FlatRoom(int x) { return Room().Put(x, 22, "S"); }

std::string Trace(FixtureGame& game, const std::vector<unsigned>& script) {
  std::string trace;
  for (unsigned mask : script) {
    game.Step(mask);
    trace += HeroLine(game.app()) + "\n";
  }
  return trace;
}

}  // namespace

TEST(Hero, WalksOneCellEveryFiveFrames) {
  FixtureGame game;
  game.Load(FlatRoom(3));
  c_MyApp& app = game.app();
  std::vector<int> cells;
  std::vector<int> pictures;
  std::string trace;
  for (int frame = 1; frame <= 12; ++frame) {
    game.Step(kHoldRight);
    cells.push_back(app.px);
    pictures.push_back(app.pshow / 4);
    trace += HeroLine(app) + "\n";
  }
  // 0.2 of a cell a frame; the offset is carried into the next cell once past
  // half a cell, at the start of the following frame.
  EXPECT_EQ(cells, (std::vector<int>{3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5}));
  EXPECT_NEAR(app.pox, 0.4f, 1e-5);
  EXPECT_EQ(app.pd, 1);
  // The walking pictures 8..15, four frames each.
  EXPECT_EQ(pictures, (std::vector<int>{0, 8, 8, 8, 9, 9, 9, 9, 10, 10, 10, 10}));
  ExpectTrace("walk_right", trace);

  game.Step(0);
  EXPECT_EQ(app.pshow, 0) << "standing still shows the standing picture";
  game.Step(kHoldLeft);
  EXPECT_EQ(app.pd, -1);
  game.Step(kHoldLeft | kHoldRight);
  EXPECT_EQ(app.pd, 1) << "both held: no net move, facing right";
}

TEST(Hero, JumpLiftsThreeCellsAndLandsOnTheThirtyFirstFrame) {
  FixtureGame game;
  game.Load(FlatRoom(10));
  c_MyApp& app = game.app();
  game.Step(kHoldJump);
  ASSERT_EQ(app.pjump, 8);
  std::vector<unsigned> script(31, kHoldJump);  // held throughout: no second jump
  float peak = 99;
  int landed = 0;
  std::string trace;
  for (int frame = 1; frame <= 31; ++frame) {
    game.Step(kHoldJump);
    trace += HeroLine(app) + "\n";
    peak = std::min(peak, app.py + app.poy);
    if (app.pFloor == 4 && landed == 0) landed = frame;
  }
  EXPECT_NEAR(peak, 19.0f, 0.01f);  // feet three cells up, at angle 80
  EXPECT_EQ(landed, 31);
  EXPECT_EQ(app.py, 22);
  EXPECT_EQ(app.poy, 0);
  EXPECT_EQ(app.pjump, 0);
  ExpectTrace("jump_arc", trace);

  game.Step(kHoldJump);
  EXPECT_EQ(app.pjump, 0) << "jump held since the last jump: no new jump";
  game.Step(0);
  game.Step(kHoldJump);
  EXPECT_EQ(app.pjump, 8) << "released and pressed again";
}

TEST(Hero, JumpStillStartsInTheFirstThreeFramesOffAnEdge) {
  FixtureGame game;
  game.Load(Room().Put(1, 15, "11111").Put(4, 14, "S"));
  c_MyApp& app = game.app();
  // Walk right until the first frame with no floor under him.
  int frames = 0;
  GameplaySnapshot last_on_floor(app);
  while (app.pFloor == 4 && frames < 60) {
    last_on_floor.Take(app);
    game.Step(kHoldRight);
    ++frames;
  }
  ASSERT_EQ(app.pFloor, 3);
  for (int off_edge = 1; off_edge <= 5; ++off_edge) {
    last_on_floor.Restore(app);
    for (int i = 1; i < off_edge; ++i) game.Step(kHoldRight);
    game.Step(kHoldRight | kHoldJump);
    EXPECT_EQ(app.pjump > 0, off_edge <= 3) << "jump pressed in frame " << off_edge << " off the edge";
  }
  // Walking on: the fall speed grows 0.08 a frame up to 0.4.
  last_on_floor.Restore(app);
  std::vector<float> speeds;
  for (int i = 0; i < 7; ++i) {
    game.Step(kHoldRight);
    speeds.push_back(app.pfall);
  }
  const std::vector<float> expected = {0.08f, 0.16f, 0.24f, 0.32f, 0.4f, 0.4f, 0.4f};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(speeds[i], expected[i], 1e-5) << i;
}

TEST(Hero, WallOverTheHeadEndsTheJump) {
  FixtureGame game;
  // A wall right over his head, and one a cell higher over the next column.
  game.Load(Room().Put(5, 20, "3").Put(8, 19, "3").Put(5, 22, "S"));
  c_MyApp& app = game.app();
  game.Step(kHoldJump);
  game.Step(kHoldJump);
  EXPECT_EQ(app.pjump, 0) << "bumped at once";
  EXPECT_EQ(app.py, 22);
  for (int i = 0; i < 40; ++i) game.Step(0);

  for (int i = 0; i < 15; ++i) game.Step(kHoldRight);  // to column 8
  ASSERT_EQ(app.px, 8);
  std::string trace = Trace(game, std::vector<unsigned>(12, kHoldJump));
  ExpectTrace("head_bump", trace);
  // He rose into row 21, where the wall two rows over his feet stopped him.
  EXPECT_EQ(app.pjump, 0);
  EXPECT_GE(app.py + app.poy, 21.0f);
}

TEST(Hero, LandingAfterAFallRaisesDust) {
  FixtureGame game;
  game.Load(Room().Put(1, 19, "111").Put(2, 18, "S"));
  c_MyApp& app = game.app();
  const int before = LiveParticles(app);
  int frames = 0;
  while (!(app.py == 22 && app.pFloor == 4) && frames++ < 60) game.Step(kHoldRight);
  ASSERT_EQ(app.py, 22);
  EXPECT_EQ(LiveParticles(app), before + 3);
  EXPECT_EQ(app.pFell, 0);
  EXPECT_EQ(app.GameStage, 1) << "four cells of fall is safe";
}

// Falls of six cells are survived, of seven (more than 6.5) are not.
TEST(Hero, FallOfMoreThanSixAndAHalfCellsKills) {
  for (int drop : {6, 7}) {
    FixtureGame game;
    const int ledge = 23 - drop;  // the platform's row; he lands on row 23
    game.Load(Room().Put(1, ledge, "111").Put(2, ledge - 1, "S"));
    c_MyApp& app = game.app();
    float fell = 0;
    std::string trace;
    for (int i = 0; i < 40 && app.Lives == 3; ++i) {
      game.Step(kHoldRight);
      fell = std::max(fell, app.pFell);
      if (drop == 7) trace += HeroLine(app) + "\n";
    }
    EXPECT_EQ(app.Lives, drop == 6 ? 3 : 2) << "drop " << drop << ", fell " << fell;
    if (drop == 7) ExpectTrace("fall_kill", trace);
  }
}

// The fall is counted from where the hero stops rising, so a jump adds its
// three cells: a running jump off a ledge four rows high kills, off one of
// three it does not, and walking off six rows is safe.
TEST(Hero, AFallAfterAJumpCountsFromItsTop) {
  const struct {
    int drop;
    bool jump;
    int lives;
  } cases[] = {{3, true, 3}, {4, true, 2}, {4, false, 3}, {6, false, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "drop " << c.drop << (c.jump ? ", running jump" : ", walking off"));
    FixtureGame game;
    const int ledge = 23 - c.drop;  // the ledge's row; he lands on row 23
    game.Load(Room().Put(1, ledge, "11111").Put(2, ledge - 1, "S"));
    c_MyApp& app = game.app();
    // Run to the ledge's last cell, then jump from its edge (or walk on).
    ASSERT_TRUE(game.StepUntil([&] { return app.px == 5 && app.pox > 0; }, kHoldRight, 60));
    float fell = 0;
    for (int i = 0; i < 80 && app.Lives == 3 && !(app.py == 22 && app.pFloor == 4); ++i) {
      game.Step(kHoldRight | (c.jump && i == 0 ? kHoldJump : 0u));
      fell = std::max(fell, app.pFell);
    }
    EXPECT_EQ(app.Lives, c.lives) << "fell " << fell << " cells";
  }
}

TEST(Hero, CrumblingFloorLastsTenFramesOfStanding) {
  FixtureGame game;
  game.Load(Room().Put(10, 15, "2").Put(10, 14, "S"));
  c_MyApp& app = game.app();
  const int cell = (15 * 64 + 10) * 10;
  std::vector<int> strength = {app.Grid[cell + 2]};
  for (int i = 0; i < 9; ++i) {
    game.Step();
    strength.push_back(app.Grid[cell + 2]);
  }
  // Stood on in the building frame too: 30 less 3 a frame.
  EXPECT_EQ(strength, (std::vector<int>{27, 24, 21, 18, 15, 12, 9, 6, 3, 0}));
  EXPECT_EQ(app.Grid[cell], 0) << "gone below strength 1";
  game.Step();
  EXPECT_EQ(app.py, 14);
  EXPECT_GT(app.pfall, 0) << "falling through where it was";
}

TEST(Hero, ConveyorsPushATenthOfACellAFrame) {
  FixtureGame game;
  game.Load(Room().Put(6, 23, "EEEEEE").Put(14, 23, "DDDD").Put(7, 22, "S"));
  c_MyApp& app = game.app();
  const float start = app.px + app.pox;
  game.Step(0, 3);
  EXPECT_NEAR(app.px + app.pox - start, 0.3f, 1e-4) << "standing: 0.1 a frame";
  game.Step(kHoldRight, 2);
  EXPECT_NEAR(app.px + app.pox - start, 0.9f, 1e-4) << "walking with it: 0.3 a frame";
  game.Step(kHoldLeft, 2);
  EXPECT_NEAR(app.px + app.pox - start, 0.7f, 1e-4) << "walking against it: 0.1 a frame back";

  // Leaning over two conveyor cells still pushes once a frame.
  app.px = 9;
  app.pox = 0.3f;
  game.Step();
  std::fprintf(stderr, "%s\n", HeroLine(app).c_str());
  EXPECT_NEAR(app.px + app.pox, 9.4f, 1e-4);

  // A left conveyor stops pushing him into the wall at column 1.
  game.Load(Room().Put(1, 23, "DDD").Put(2, 22, "S"));
  game.Step(0, 20);
  EXPECT_EQ(app.px, 1);
  EXPECT_LT(app.pox, 0);
  const float against_wall = app.pox;
  game.Step(0, 5);
  EXPECT_EQ(app.pox, against_wall);
}

TEST(Hero, PausedHeroNeitherMovesNorFallsButIsDrawn) {
  FixtureGame game;
  game.Load(Room().Put(1, 10, "11").Put(2, 9, "S"));
  c_MyApp& app = game.app();
  game.Step(kHoldRight, 4);
  ASSERT_EQ(app.px, 3) << "over the edge, about to fall";
  app.Paused = 1;
  const float x = app.px + app.pox, y = app.py + app.poy;
  game.Step(kHoldRight | kHoldJump, 20);
  EXPECT_EQ(app.px + app.pox, x);
  EXPECT_EQ(app.py + app.poy, y);
  EXPECT_EQ(app.pjump, 0);
  bool hero_drawn = false;
  for (int i = 0; i < game.harness.QueuedRecords(); ++i) hero_drawn |= game.harness.Record(i)[0] == 1;
  EXPECT_TRUE(hero_drawn);
}
