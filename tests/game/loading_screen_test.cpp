// The loading screen's picture, and the start and quit screens that no
// path of the game reaches but that still work when their mode is set.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/game_harness.h"

namespace {

TEST(LoadingScreen, FitsItsFigureToTheShorterSideOfTheVisibleScreen) {
  const struct {
    int width, height;
    float visible_w, visible_h, u;
  } cases[] = {{640, 480, 640, 480, 480}, {480, 640, 360, 480, 360}, {1920, 1080, 640, 360, 360}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    GameHarness game({c.width, c.height});
    game.Boot();
    game.Run(1);
    ASSERT_EQ(game.app().u, c.u);
    const float cx = c.visible_w / 2, cy = c.visible_h / 2;
    // 11 back dots, the disc, the band, the logo, 11 front dots.
    ASSERT_EQ(game.QueuedRecords(), 25);
    const std::vector<float> disc = game.Record(11);
    EXPECT_EQ(disc[0], kDrawOval);
    EXPECT_FLOAT_EQ(disc[1], cx);
    EXPECT_FLOAT_EQ(disc[4], c.u * 0.3f);
    const std::vector<float> band = game.Record(12);
    EXPECT_EQ(band[0], kDrawRect);
    EXPECT_FLOAT_EQ(band[2], c.visible_h * 0.4f);
    EXPECT_FLOAT_EQ(band[4], c.visible_w);
    const std::vector<float> logo = game.Record(13);
    EXPECT_EQ(logo[0], 93);
    EXPECT_FLOAT_EQ(logo[2], c.visible_h * 0.48f);
    for (int dot : {0, 10, 14, 24}) {
      const std::vector<float> r = game.Record(dot);
      EXPECT_EQ(r[0], kDrawOval);
      EXPECT_NEAR(std::hypot(r[1] - cx, r[2] - cy), c.u * 0.25f, 0.01f);  // radius 120 at 640 x 480
      const int k = dot < 11 ? dot : dot - 14;  // each ring fades from its leading dot, k = 10
      EXPECT_FLOAT_EQ(r[7], k / 10.0f);
    }
    // The leading dots of the two rings sit on opposite sides.
    const std::vector<float> back = game.Record(10), front = game.Record(24);
    EXPECT_NEAR(back[1] - cx, -(front[1] - cx), 0.01f);
    EXPECT_EQ(back[10], 250);
    EXPECT_EQ(front[10], 50);
  }
}

TEST(StartScreen, OnlyAClickInsideTheCentralHalfStarts) {
  GameHarness game;
  game.Boot();
  game.RunUntilLoaded();
  c_MyApp& app = game.app();
  app.GameMode = kModeClickToStart;
  for (float x : {160.0f, 480.0f}) {  // the edges of the central half
    game.MoveMouse(x, 240);
    game.MouseButton(true);
    game.Run(1);
    game.MouseButton(false);
    game.Run(1);
    EXPECT_EQ(app.GameMode, kModeClickToStart) << x;
  }
  game.MoveMouse(161, 240);
  game.MouseButton(true);
  game.Update();
  EXPECT_EQ(app.GameMode, kModeTitle);
  EXPECT_EQ(app.mdis, 1);
  EXPECT_EQ(app.Q_Loader, 2);  // restarted, and its first step ran at once
}

TEST(QuitScreen, ButtonOneReturnsToTheMenuAndBackQuits) {
  GameHarness game;
  game.Boot();
  game.RunUntilLoaded();
  c_MyApp& app = game.app();
  app.GameMode = kModeQuit;
  game.Run(1);
  EXPECT_EQ(app.Q_CLS_A, -1);
  game.Press(90);  // Z: button 1
  game.Update();
  EXPECT_EQ(app.GameMode, kModeTitle);
  EXPECT_EQ(app.kdis, 1);
  game.Release(90);
  game.Update();

  app.GameMode = kModeQuit;
  game.Press(27);
  game.Update();
  EXPECT_EQ(game.EndStatus(), 0);
}

}  // namespace
