// The pause panel: how it slides in and out, its buttons and keys, the
// sound mode it sets and saves, and quitting to the game-over screen.
#include <gtest/gtest.h>

#include "tests/screens/screens_fixture.h"

namespace {

constexpr int kSoundOnIcon = 4;
constexpr int kSoundOffIcon = 5;

class PausePanel : public InAGame {
 protected:
  // The shade over the frozen game: a black rectangle over the whole screen.
  float ShadeAlpha() {
    for (const std::vector<float>& r : RecordsOf(game, kDrawRect)) {
      if (r[1] == 0 && r[2] == 0 && r[4] == 640 && r[5] == 480 && r[10] == 0 && r[11] == 0 && r[12] == 0) return r[7];
    }
    return -1;
  }
  void Open() {
    Tap(game, kKeyEscape);
    game.Run(12);
    ASSERT_EQ(app.PausedIn, 248);
  }
  std::vector<float> SoundButton() {
    auto on = FindRecord(game, kIconSheet, kSoundOnIcon);
    auto off = FindRecord(game, kIconSheet, kSoundOffIcon);
    EXPECT_TRUE(on || off);
    return on ? *on : off.value_or(std::vector<float>(15));
  }
};

TEST_F(PausePanel, SlidesInOver13UpdatesUnderAShadeAndOutOver12More) {
  game.Press(kKeyEscape);
  game.Run(1);
  EXPECT_EQ(app.Paused, 1);
  EXPECT_EQ(app.PausedIn, -40);  // drawn at once, as it starts to move
  EXPECT_FLOAT_EQ(ShadeAlpha(), 64.0f / 384);
  game.Release(kKeyEscape);
  game.Run(11);
  EXPECT_EQ(app.PausedIn, 224);
  game.Run(1);
  EXPECT_EQ(app.PausedIn, 248);  // at rest just past half the height
  game.Run(5);
  EXPECT_EQ(app.PausedIn, 248);
  EXPECT_FLOAT_EQ(ShadeAlpha(), 248.0f / 384);

  // Back again closes it; the game runs on once it has slid past -32.
  game.Press(kKeyEscape);
  game.Run(1);
  game.Release(kKeyEscape);
  game.Run(11);
  EXPECT_EQ(app.Paused, 1);
  EXPECT_EQ(app.PausedIn, -16);
  game.Run(1);
  EXPECT_EQ(app.Paused, 0);
  EXPECT_EQ(app.PausedIn, -40);
}

TEST_F(PausePanel, BackHeldOnDoesNotReopenThePanelAfterItSlidesOut) {
  Open();
  game.Press(kKeyEscape);
  game.Run(30);
  EXPECT_EQ(app.Paused, 0);
  game.Release(kKeyEscape);
  game.Run(1);
  EXPECT_EQ(app.Paused, 0);
}

TEST_F(PausePanel, ThePauseIconOpensIt) {
  Click(game, 16, 16);
  EXPECT_EQ(app.Paused, 1);
  EXPECT_EQ(app.PausedMove, 1);
  EXPECT_EQ(app.PausedMenu, 0);
}

TEST_F(PausePanel, TheSoundButtonCyclesTheModesAndSavesEachAtOnce) {
  Open();
  ASSERT_EQ(app.Set[5], 1);
  const std::vector<float> button = SoundButton();
  EXPECT_EQ(button[1], 460);  // right of centre, above the panel
  EXPECT_EQ(button[2], 184);
  for (int mode : {2, 3, 0, 1}) {
    SCOPED_TRACE(mode);
    Click(game, button[1], button[2]);
    EXPECT_EQ(app.Set[5], mode);
    EXPECT_TRUE(FindRecord(game, kIconSheet, mode == 0 ? kSoundOffIcon : kSoundOnIcon));
    // The mode mark beside the button names modes 1 to 3.
    EXPECT_EQ(FindRecord(game, kIconSheet, 7 + mode).has_value(), mode != 0);
    const std::vector<int> saved = StateNumbers(game);
    ASSERT_GT(saved.size(), 5u);
    EXPECT_EQ(saved[5], mode);
    // The saved settings pass their check: a load takes the mode back.
    app.Set[5] = (mode + 2) % 4;
    app.p_Load();
    EXPECT_EQ(app.Set[5], mode);
  }
  EXPECT_EQ(app.Paused, 1);  // the panel stays open
}

TEST_F(PausePanel, KeysMoveTheFocusAndPressTheFocusedButton) {
  Open();
  Tap(game, kKeyRight);
  EXPECT_EQ(app.PausedMenu, 1);
  Tap(game, kKeyZ);
  EXPECT_EQ(app.Set[5], 2);
  EXPECT_EQ(StateNumbers(game)[5], 2);
  Tap(game, kKeyLeft);
  EXPECT_EQ(app.PausedMenu, 0);
  Tap(game, kKeyLeft);
  EXPECT_EQ(app.PausedMenu, -1);
  Tap(game, kKeyZ);
  EXPECT_EQ(app.EndofGame, 1);
  EXPECT_EQ(app.Paused, 0);
  EXPECT_EQ(app.PausedIn, -64);
}

TEST_F(PausePanel, QuitEndsTheGameAndTheScoreIsEnteredAndSaved) {
  app.Score = 1234;
  Open();
  const auto quit = FindRecord(game, kIconSheet, 1);
  ASSERT_TRUE(quit);
  EXPECT_EQ((*quit)[1], 180);
  Click(game, (*quit)[1], (*quit)[2]);
  EXPECT_EQ(app.EndofGame, 1);
  EXPECT_EQ(app.Paused, 0);
  game.Run(90);
  EXPECT_EQ(app.GameMode, kModeTitle);
  EXPECT_EQ(app.High[0], 1234);  // endless: top 10 ...
  EXPECT_EQ(app.High[30], 1234);  // ... and last 10
  const std::vector<int> saved = StateNumbers(game);
  ASSERT_EQ(saved.size(), 98u);
  EXPECT_EQ(saved[35], 1234);  // the endless table's first top entry
}

TEST_F(PausePanel, ThePauseIconDoesNothingWhileThePanelSlidesOut) {
  Open();
  Tap(game, kKeyEscape);  // resume: sliding out
  ASSERT_EQ(app.PausedMove, -1);
  Click(game, 16, 16);
  EXPECT_EQ(app.PausedMove, -1);
  game.Run(12);
  EXPECT_EQ(app.Paused, 0);
}

TEST(PausePanelLayout, LandscapeAndPortraitPlaceTheButtonsApart) {
  const struct {
    int width, height;
    float quit_x, quit_y, sound_x, sound_y;
  } cases[] = {
      {640, 480, 180, 184, 460, 184},  // rest at 248
      {480, 640, 84, 152, 276, 152},   // visible 360 x 480, narrower and taller
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    GameHarness game({c.width, c.height});
    OnTitleMenu(game);
    StartFromMenu(game);
    Tap(game, kKeyEscape);
    game.Run(12);
    ASSERT_EQ(game.app().PausedIn, 248);
    const auto quit = FindRecord(game, kIconSheet, 1);
    const auto sound = FindRecord(game, kIconSheet, kSoundOnIcon);
    ASSERT_TRUE(quit && sound);
    EXPECT_EQ((*quit)[1], c.quit_x);
    EXPECT_EQ((*quit)[2], c.quit_y);
    EXPECT_EQ((*sound)[1], c.sound_x);
    EXPECT_EQ((*sound)[2], c.sound_y);
  }
}

// Opening the panel while the game-over overlay runs used to leave the game
// paused into the next one.
TEST_F(PausePanel, ANewGameStartsUnpausedAfterAPauseDuringGameOver) {
  app.EndofGame = 1;
  game.Run(10);
  Tap(game, kKeyEscape);
  ASSERT_EQ(app.Paused, 1);
  game.Run(100);
  ASSERT_EQ(app.GameMode, kModeTitle);
  StartFromMenu(game);
  EXPECT_EQ(app.GameMode, kModePlaying);
  EXPECT_EQ(app.Paused, 0);
  EXPECT_LT(ShadeAlpha(), 0) << "no pause panel over the new game";
  const int air = app.Air;
  game.Run(30);
  EXPECT_LT(app.Air, air) << "the new game runs";
}

TEST_F(PausePanel, AButtonCountsOnlyTouchesStrictlyInsideItsBox) {
  // The resume icon, 32 x 32 drawn at size 2: 64 x 64 around (320, 248).
  const struct {
    int x, y, hit;
  } cases[] = {{320, 248, 1}, {289, 248, 1}, {288, 248, 0}, {351, 248, 1}, {352, 248, 0}, {320, 216, 0}, {320, 279, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    game.MoveMouse(c.x, c.y);
    game.MouseButton(true);
    game.Update();
    app.p_SetSize(2);
    EXPECT_EQ(app.p_Button(kIconSheet, 320, 248, 3), c.hit);
    EXPECT_EQ(app.o, c.hit);
    game.MouseButton(false);
    game.Update();
    EXPECT_EQ(app.p_Button(kIconSheet, 320, 248, 3), 0) << "no press, no touch";
  }
}

}  // namespace
