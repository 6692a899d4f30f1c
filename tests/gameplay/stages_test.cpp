// Keys, the door, air, death, lives, the level-end tally and the end of the
// game, on fixture rooms; with the faults of the first version each pinned
// by the case that showed it.
#include <gtest/gtest.h>

#include "game/tracker/qx_player.h"
#include "tests/gameplay/fixture.h"

namespace {

int Cell(int x, int y) { return (y * 64 + x) * 10; }

// One key on the floor at column 5 and the door over columns 9 and 10,
// nothing else to collect; the hero starts at column 2.
Room KeyAndDoor() {
  return Room().Put(30, 1, "0").Put(5, 22, "A").Put(9, 21, "BB").Put(9, 22, "BB").Put(2, 22, "S");
}

// Lives icons drawn in the last frame: the hero's picture at three quarters.
int LivesShown(GameHarness& game) {
  int shown = 0;
  for (int i = 0; i < game.QueuedRecords(); ++i) {
    const std::vector<float> r = game.Record(i);
    shown += r[0] == 1 && r[4] == 0.75f;
  }
  return shown;
}

}  // namespace

TEST(KeysAndDoor, KeyScoresAndTheDoorOpensTwoFramesLater) {
  FixtureGame game;
  game.Load(KeyAndDoor());
  c_MyApp& app = game.app();
  EXPECT_EQ(app.d, 0);
  std::string trace;
  int taken = 0, opened = 0, reached = 0;
  for (int frame = 1; frame <= 60 && reached == 0; ++frame) {
    const int particles = LiveParticles(app);
    game.Step(kHoldRight);
    if (taken == 0 && app.Score == 100) {
      taken = frame;
      EXPECT_EQ(app.Grid[Cell(5, 22)], 0) << "the key is gone";
      EXPECT_EQ(LiveParticles(app), particles + 16);
    }
    if (opened == 0 && app.d == 1) opened = frame;
    if (app.GameStage == 3) reached = frame;
    trace += HeroLine(app) + " score " + std::to_string(app.Score) + " door " + std::to_string(app.d) + "\n";
  }
  ASSERT_GT(taken, 0);
  EXPECT_EQ(opened, taken + 2);
  EXPECT_GT(reached, opened);
  ExpectTrace("key_and_door", trace);
}

TEST(KeysAndDoor, ShutDoorDoesNothing) {
  FixtureGame game;
  game.Load(Room().Put(3, 21, "BB").Put(3, 22, "BB").Put(2, 22, "S"));  // the room's key stays
  game.Step(kHoldRight, 30);
  EXPECT_EQ(game.app().GameStage, 1);
  EXPECT_EQ(game.app().d, 0);
}

// Air left when the door is reached: the tally takes one frame per 50 and
// adds 100 a frame.
TEST(Tally, AirIntoScoreThenTheNextLevel) {
  const struct {
    int air, frames;
  } cases[] = {{1000, 21}, {1, 1}, {50, 2}, {49, 1}};
  for (const auto& c : cases) {
    FixtureGame game(2, /*sound_mode=*/1);
    game.Load(Room().Put(30, 1, "0").Put(4, 22, "A").Put(6, 21, "BB").Put(6, 22, "BB").Put(2, 22, "S"));
    c_MyApp& app = game.app();
    // Walk to the door and go back one frame from touching it.
    GameplaySnapshot before_door(app);
    for (int i = 0; i < 100 && app.GameStage != 3; ++i) {
      before_door.Take(app);
      game.Step(kHoldRight);
    }
    ASSERT_EQ(app.GameStage, 3);
    before_door.Restore(app);
    app.Air = c.air;
    const int score = app.Score;
    int frames = 0;
    while (app.Level == 1 && frames < 100) {
      game.Step(kHoldRight);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << "air " << c.air;
    EXPECT_EQ(app.Score - score, 100 * c.frames) << "air " << c.air;
    EXPECT_EQ(app.Level, 2);
    EXPECT_EQ(app.GameStage, 1);
    EXPECT_EQ(app.Air, 3570);
    EXPECT_EQ(app.LevelLoading, 1);
    // The next level's tune: (2 + 3 x 2) mod 4, seed 2 + 3717 x 2.
    EXPECT_EQ(app.MusicPlayer->Qx_TuneID, 0);
    EXPECT_EQ(app.MusicPlayer->Qx_Seed, 7436);
    game.Step();
    EXPECT_EQ(app.d, 0) << "the new level starts with the door shut";
  }
}

TEST(Air, RunsOutAfterItsFramesAndCostsALife) {
  FixtureGame game;
  game.Load(Room());
  c_MyApp& app = game.app();
  EXPECT_EQ(app.Air, 3585 - 1) << "story level 1, one frame played";
  app.Air = 5;
  game.Step(0, 4);
  EXPECT_EQ(app.Lives, 3);
  EXPECT_EQ(app.Air, 1);
  game.Step();
  EXPECT_EQ(app.Lives, 2);
  EXPECT_EQ(app.Air, 3585) << "the level starts again with full air";
  EXPECT_EQ(app.Died, 4);
  app.Paused = 1;
  game.Step(0, 10);
  EXPECT_EQ(app.Air, 3585) << "no air is used while paused";
}

TEST(Lives, ThirdDeathEndsTheGame) {
  FixtureGame game;
  game.Load(Room());
  c_MyApp& app = game.app();
  std::vector<int> shown = {LivesShown(game.harness)};
  for (int death = 1; death <= 3; ++death) {
    app.Air = 1;
    game.Step();
    shown.push_back(LivesShown(game.harness));
  }
  EXPECT_EQ(shown, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(app.Lives, 0);
  EXPECT_EQ(app.EndofGame, 1);
  EXPECT_EQ(app.GameStage, 0);
  EXPECT_EQ(app.Died, 0);
  // The game stands still from then on; the overlay takes over.
  const std::string frozen = HeroLine(app);
  game.Step(kHoldRight | kHoldJump, 30);
  EXPECT_EQ(HeroLine(app), frozen);
}

TEST(Lives, SurvivorEndsAtTheFirstDeath) {
  FixtureGame game(3);
  game.Load(Room());
  c_MyApp& app = game.app();
  EXPECT_EQ(LivesShown(game.harness), 0);
  app.Air = 1;
  game.Step();
  EXPECT_EQ(app.EndofGame, 1);
  EXPECT_EQ(app.Lives, -1);
}

TEST(Console, GridBuildSaysWhatItBuilt) {
  FixtureGame game;
  testing::internal::CaptureStdout();
  // 108 wall cells round the edge, the room's key, two enemies, a floor.
  game.Load(Room().Put(5, 22, "4").Put(9, 10, "61"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Loaded Level 1 with 112 blocks And 1 keys\n");
}

TEST(Console, StoredLevelLineCountsItsMap) {
  GameHarness game;
  testing::internal::CaptureStdout();
  StartGame(game, 2);
  const std::string out = testing::internal::GetCapturedStdout();
  const std::u16string map = game.app().LevDat.Units();
  int blocks = 0, keys = 0;
  for (int i = 0; i < 32 * 24; ++i) {
    blocks += std::u16string(u"1234" u"6ABCDEF").find(map[i]) != std::u16string::npos;
    keys += map[i] == u'A';
  }
  EXPECT_EQ(out, "Loaded Level 1 with " + std::to_string(blocks) + " blocks And " + std::to_string(keys) + " keys\n");
}

// The faults of the first version.

TEST(Faults, DeathDuringALongFallRestartsCleanly) {
  // The landing that ends a long fall clears the distance fallen, but a
  // death in mid-air (here the air running out) does not land.
  FixtureGame game;
  game.Load(Room().Put(1, 14, "111").Put(2, 13, "S"));
  c_MyApp& app = game.app();
  for (int i = 0; i < 60 && app.pFell < 7; ++i) game.Step(kHoldRight);
  ASSERT_GE(app.pFell, 7);
  app.Air = 1;
  game.Step();
  ASSERT_EQ(app.Lives, 2);
  game.Step(0, 30);
  EXPECT_EQ(app.Lives, 2) << "the restarted hero lands on his ledge unhurt";
  EXPECT_EQ(app.pFell, 0);
}

TEST(Faults, DoorIsShutInTheFirstFrameOfAGameAndOfARestart) {
  {
    // One harness at a time: each owns the framework's globals.
    GameHarness game;
    StartGame(game, 2);
    EXPECT_EQ(game.app().d, 0) << "first frame of a new game";
    EXPECT_EQ(LiveParticles(game.app()), 0) << "no glitter from an open door";
  }

  // Die in the frame after taking the last key: that frame drew no key.
  FixtureGame fixture;
  fixture.Load(KeyAndDoor());
  c_MyApp& app = fixture.app();
  ASSERT_TRUE(fixture.StepUntil([&] { return app.Score > 0; }, kHoldRight, 120)) << "the key was never taken";
  fixture.Step();
  ASSERT_EQ(app.k, 0);
  app.Air = 1;
  fixture.Step();
  ASSERT_EQ(app.Lives, 2);
  fixture.Step();
  EXPECT_EQ(app.d, 0) << "first frame of the restarted level";
}

TEST(Faults, FallingOutOfTheGridIsADeathNotACrash) {
  FixtureGame game;
  game.Load(Room().Put(5, 23, "0").Put(5, 22, "S"));
  c_MyApp& app = game.app();
  int deepest = 0;
  for (int i = 0; i < 20 && app.Lives == 3; ++i) {
    game.Step();
    deepest = std::max(deepest, app.py);
  }
  EXPECT_EQ(app.Lives, 2);
  EXPECT_EQ(deepest, 24) << "feet below the last row";

  // With no life left he stays down there while the game ends around him.
  app.Lives = 1;
  game.Step(0, 20);
  ASSERT_EQ(app.EndofGame, 1);
  EXPECT_GT(app.py, 23);
  game.Step(kHoldLeft | kHoldJump, 30);

  // Far outside the grid, above and below, every probe stays inside it.
  for (int row : {-70, -3, 40, 63, 70}) {
    app.py = row;
    game.Step(kHoldRight);
    app.GameStage = 1;
    app.EndofGame = 0;
    game.Step(kHoldRight | kHoldJump);
  }
  SUCCEED() << "no probe read outside the grid";
}

TEST(Faults, JumpingOverTheTopReadsNoCellOutsideTheGrid) {
  Room room;
  room.Put(1, 0, std::string(30, '0')).Put(1, 3, std::string(30, '1')).Put(10, 2, "S");
  FixtureGame game;
  game.Load(room);
  c_MyApp& app = game.app();
  int highest = 99;
  for (int i = 0; i < 40; ++i) {
    game.Step(kHoldJump | kHoldRight);
    highest = std::min(highest, app.py);
  }
  EXPECT_LT(highest, 0) << "his head went above row 0";
  EXPECT_EQ(app.Lives, 3);
}

TEST(Faults, FallEndingAtTheOpenDoorStillCompletesTheLevel) {
  FixtureGame game;
  game.Load(KeyAndDoor());
  c_MyApp& app = game.app();
  ASSERT_TRUE(game.StepUntil([&] { return app.d != 0; }, kHoldRight, 120)) << "the door never opened";
  // Put him a frame from landing at the door after a long fall, where the
  // frame before drew him touching it.
  app.px = 9;
  app.pox = 0;
  app.py = 22;
  app.poy = 0.1f;
  app.pfall = 0.4f;
  app.pFell = 7.5f;
  app.pdx = app.cx + 16 * 1.04f * 9;
  app.pdy = app.cy + 16 * 1.04f * 21.7f - 8 * 1.04f;
  game.Step();
  EXPECT_EQ(app.GameStage, 3) << "the door won";
  EXPECT_EQ(app.Lives, 3);
  EXPECT_EQ(app.pFell, 0);
}
