// The application object's life: a fresh start, the asset resolution chosen
// from the window, losing and regaining the focus, and the full-screen
// switch.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/tracker/qx_player.h"
#include "tests/support/game_harness.h"

namespace {

constexpr int kKeyF11 = 122;

TEST(Lifecycle, AFreshStartOpensTheTitleMenuAndStartsLoading) {
  GameHarness game;
  game.Boot();
  c_MyApp& app = game.app();
  EXPECT_EQ(app.GameMode, kModeTitle);
  EXPECT_EQ(app.GameType, 2);
  EXPECT_EQ(app.Set[5], 1);  // music and effects
  EXPECT_EQ(app.MenuIn, -32);
  EXPECT_EQ(app.PausedMove, -1);
  EXPECT_EQ(app.PausedIn, -64);
  EXPECT_EQ(app.CogOpt, 1);
  EXPECT_EQ(app.FallHeight, 6.5f);
  EXPECT_EQ(app.Q_Loader, 1);
  EXPECT_EQ(app.Q_WW, 640);
  EXPECT_EQ(app.Q_WH, 480);
  EXPECT_EQ(bb_app__updateRate, 60);
  for (int n = 0; n <= 32; ++n) EXPECT_EQ(app.chan[n], n);
  // The loading screen needs the logo and the font before the first step.
  EXPECT_TRUE(app.img[93]);
  EXPECT_TRUE(app.img[90]);
  EXPECT_EQ(app.Q_Font, 90);
  EXPECT_EQ(app.MusicPlayer->Qx_HaveChannels, 32);
}

TEST(Lifecycle, TheWindowSizeChoosesTheAssetResolution) {
  const struct {
    int width, height;
    int retina;
    float inverse;
  } cases[] = {
      {630, 480, 1, 1.0f},   {631, 480, 2, 0.5f},    {640, 631, 2, 0.5f},
      {640, 480, 2, 0.5f},   // above 630 wide: the "-hd" pictures
      {1231, 700, 4, 0.25f}, {1230, 1230, 2, 0.5f},  {1920, 1080, 4, 0.25f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    GameHarness game({c.width, c.height});
    game.Boot();
    EXPECT_EQ(game.app().Q_Retina, c.retina);
    EXPECT_EQ(game.app().Q_RetinaD, c.inverse);
  }
}

TEST(Lifecycle, LosingTheFocusInTheMenuSavesPutsThePausePanelAwayAndSlowsDown) {
  GameHarness game;
  game.Boot();
  game.RunUntilLoaded();
  ASSERT_EQ(game.StateText(), "");
  game.Suspend();
  c_MyApp& app = game.app();
  EXPECT_NE(game.StateText().find("|1483|"), std::string::npos);  // saved, with the fresh settings' check
  EXPECT_EQ(app.Paused, 0);
  EXPECT_EQ(app.PausedMove, 0);
  EXPECT_EQ(app.PausedIn, 0);  // no longer -64
  EXPECT_EQ(bb_app__updateRate, 5);
  std::remove((game.folder() + "/.marmoxstate").c_str());
  game.Resume();
  EXPECT_EQ(bb_app__updateRate, 60);
  EXPECT_EQ(app.PausedIn, 0);
  EXPECT_EQ(game.StateText(), "");  // coming back does not save
}

TEST(Lifecycle, LosingTheFocusDuringAGamePausesItWithThePanelShown) {
  GameHarness game({1920, 1080});
  game.Boot();
  game.RunUntilLoaded();
  game.app().GameMode = kModePlaying;
  game.Suspend();
  EXPECT_EQ(game.app().Paused, 1);
  EXPECT_EQ(game.app().PausedMove, 1);
  EXPECT_EQ(game.app().PausedIn, 180);  // half the visible 640 x 360
  game.Resume();
  EXPECT_EQ(game.app().Paused, 1);  // it stays paused until the player goes on
  EXPECT_EQ(game.app().PausedIn, 180);
}

TEST(Lifecycle, F11SwitchesToFullScreenAtTheDesktopSizeAndBackReloadingEachTime) {
  GameHarness game;
  game.Boot();
  game.RunUntilLoaded();

  game.Press(kKeyF11);
  game.Update();
  ASSERT_EQ(game.windows().size(), 1u);
  EXPECT_EQ(game.windows()[0].width, 1920);
  EXPECT_EQ(game.windows()[0].height, 1080);
  EXPECT_EQ(game.windows()[0].flags, 1);
  EXPECT_EQ(bb_QLV_Plov_Fullscreen, 1);
  game.Render();  // the new size restarts the loader in the new resolution
  EXPECT_EQ(game.app().Q_Loader, 1);
  EXPECT_EQ(game.app().Q_WW, 1920);
  EXPECT_GT(game.RunUntilLoaded(), 0);
  EXPECT_EQ(game.app().Q_Retina, 4);

  game.Press(kKeyF11);  // the window change let go of F11
  game.Update();
  ASSERT_EQ(game.windows().size(), 2u);
  EXPECT_EQ(game.windows()[1].width, 640);
  EXPECT_EQ(game.windows()[1].height, 480);
  EXPECT_EQ(game.windows()[1].flags, 6);
  EXPECT_EQ(bb_QLV_Plov_Fullscreen, 0);
  game.Render();
  EXPECT_EQ(game.app().Q_Loader, 1);
  game.RunUntilLoaded();
  EXPECT_EQ(game.app().Q_Retina, 2);
}

}  // namespace
