/*
 * Starts a story game, checks the level 1 console line and that the stage is 1, then holds right
 * for 100 frames and expects the hero past column 5.
 */
#include <gtest/gtest.h>

#include "tests/support/gameplay_driver.h"

TEST(GameplaySmoke, StoryGameStarts) {
  GameHarness game;
  testing::internal::CaptureStdout();
  StartGame(game, 2);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Loaded Level 1 with"), std::string::npos) << out;
  c_MyApp& app = game.app();
  EXPECT_EQ(app.GameStage, 1);
  for (int i = 0; i < 100; ++i) StepGameplay(app, kHoldRight);
  EXPECT_GT(app.px, 5);
}
