// The tracker inside the whole game (headless harness, OpenAL Soft's null
// output): a new game in sound mode 1 loads its tune over the renders and
// plays it on channels 31 down to 27; sound mode 2 keeps it still and silent.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/tracker/qx_player.h"
#include "tests/support/game_harness.h"

namespace {

// Starts a new game of the given type from the title menu, with the
// sound mode given, and returns its tracker.
c_QxPlayer& NewGame(GameHarness& game, int type, int sound_mode) {
  game.Boot();
  game.RunUntilLoaded();
  c_MyApp& app = game.app();
  app.Set[5] = sound_mode;
  app.GameType = type;
  app.GameMode = kModeNewGame;
  game.Run(1);
  return *app.MusicPlayer;
}

int TrackChannelsPlaying(GameHarness& game) {
  int playing = 0;
  for (int channel = 27; channel <= 31; ++channel) playing += game.audio().ChannelState(channel) == 1;
  return playing;
}

TEST(GameMusic, ANewGameInSoundModeOneLoadsItsTuneAndPlaysIt) {
  GameHarness game;
  c_QxPlayer& music = NewGame(game, 1, 1);
  // The first game after start-up: level 0 picks tune 3 with seed 3717.
  EXPECT_EQ(music.Qx_TuneID, 3);
  EXPECT_EQ(music.Qx_Seed, 3717);
  EXPECT_EQ(music.QxE_Play, 2);

  game.Run(23);  // the start's render was the first of 24
  EXPECT_EQ(music.Qx_Loader, 0);
  for (int x = 2; x <= 4; ++x) EXPECT_NE(music.Qx_Instrument[x], nullptr) << x;
  for (int n = 1; n <= 8; ++n) EXPECT_NE(music.Qx_DrumA[n], nullptr) << n;
  EXPECT_EQ(music.Qx_Patterns_Available[2], 1);

  int rows = 0, sounding = 0;
  for (int update = 0; update < 16 + 64 * 5; ++update) {
    const int beat = music.Qx_Beat;
    game.Run(1);
    rows += music.Qx_Beat != beat;
    sounding = std::max(sounding, TrackChannelsPlaying(game));
  }
  EXPECT_EQ(rows, 64 + 1);
  EXPECT_GE(sounding, 2);
  EXPECT_EQ(music.Qx_ChordStructure, String("qjj"));  // one cycle has passed
}

TEST(GameMusic, EffectsOnlyKeepsTheTuneStillAndSilent) {
  GameHarness game;
  c_QxPlayer& music = NewGame(game, 2, 2);
  // The tune is started and loaded, but with music off it never advances.
  EXPECT_EQ(music.QxE_Play, 2);
  game.Run(60);
  EXPECT_EQ(music.Qx_Loader, 0);
  EXPECT_EQ(music.Qx_Beat, 0);
  EXPECT_EQ(TrackChannelsPlaying(game), 0);
}

}  // namespace
