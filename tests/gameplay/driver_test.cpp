// The scripted step and the snapshot that route searches rely on.
#include <gtest/gtest.h>

#include <vector>

#include "modules/marmox/random.h"
#include "tests/support/gameplay_driver.h"

namespace {

std::vector<int> WholeGrid(const c_MyApp& app) { return std::vector<int>(app.Grid.begin(), app.Grid.end()); }

// What the player sees of one frame: the hero and the stage.
std::vector<float> Outcome(const c_MyApp& app) {
  return {float(app.px), float(app.py), app.pox, app.poy, float(app.pjump), app.pfall, float(app.GameStage),
          float(app.Score), float(app.Air), float(app.Lives)};
}

}  // namespace

TEST(GameplayDriver, RestoredSnapshotReplaysTheSameFrames) {
  GameHarness game;
  StartGame(game, 1);
  c_MyApp& app = game.app();
  for (int i = 0; i < 20; ++i) StepGameplay(app, kHoldRight);

  const GameplaySnapshot snapshot(app);
  const std::vector<int> grid = WholeGrid(app);
  const int seed = bb_random_Seed;
  const unsigned script[] = {kHoldJump | kHoldRight, kHoldRight, 0, kHoldLeft, kHoldLeft | kHoldJump, 0};
  std::vector<std::vector<float>> first;
  for (int i = 0; i < 120; ++i) {
    StepGameplay(app, script[i / 20]);
    first.push_back(Outcome(app));
  }
  snapshot.Restore(app);
  EXPECT_EQ(WholeGrid(app), grid);
  EXPECT_EQ(bb_random_Seed, seed);
  for (int i = 0; i < 120; ++i) {
    StepGameplay(app, script[i / 20]);
    ASSERT_EQ(Outcome(app), first[i]) << "frame " << i;
  }
}

TEST(GameplayDriver, StepAloneMatchesTheWholeUpdate) {
  // The same script through the real keys and the whole update, and through
  // the step alone, leaves the hero in the same place.
  std::vector<std::vector<float>> through_keys, through_step;
  const unsigned script[] = {kHoldRight, kHoldRight | kHoldJump, kHoldLeft, 0};
  {
    GameHarness game;
    StartGame(game, 2);
    for (int i = 0; i < 80; ++i) {
      HoldControls(game, script[i / 20]);
      game.Update();
      through_keys.push_back(Outcome(game.app()));
    }
  }
  {
    GameHarness game;
    StartGame(game, 2);
    for (int i = 0; i < 80; ++i) {
      StepGameplay(game.app(), script[i / 20]);
      through_step.push_back(Outcome(game.app()));
    }
  }
  EXPECT_EQ(through_keys, through_step);
}
