// Sound effects on the real audio device (OpenAL Soft's null output): the
// voices they rotate over and the sound modes that silence them.
#include <gtest/gtest.h>

#include "tests/support/game_harness.h"

namespace {

class SoundEffects : public testing::Test {
 protected:
  void SetUp() override {
    game.Boot();
    game.RunUntilLoaded();
    ASSERT_TRUE(game.audio().HasContext());
  }
  const gxtkSample* SampleOn(int channel) { return game.audio().Channel(channel).sample; }
  GameHarness game;
};

// The first frame is drawn before the audio device opens; the first update
// after it opens the device, long before the first sound is loaded.
TEST(AudioDeviceOpening, WaitsForTheFirstFrameAndOpensAtTheFirstUpdate) {
  GameHarness game;
  game.Boot();  // starts the game and draws its first frame
  EXPECT_FALSE(game.audio().HasContext());
  game.Update();
  EXPECT_TRUE(game.audio().HasContext());
}

TEST_F(SoundEffects, RotateOverTheFirst24Channels) {
  c_MyApp& app = game.app();
  const gxtkSample* select = app.sfx[98]->m_sample.get();
  std::vector<int> channels;
  for (int i = 0; i < 25; ++i) {
    app.p_PlaySFX(98, 1, 0.5f, 0);
    channels.push_back(app.chan[app.LChan]);
    EXPECT_EQ(SampleOn(channels.back()), select);
    EXPECT_EQ(game.audio().ChannelState(channels.back()), gxtkAudio::kPlaying);
  }
  std::vector<int> expected;
  for (int i = 1; i <= 25; ++i) expected.push_back(i % 24);
  EXPECT_EQ(channels, expected);  // 1, 2, ..., 23, 0, 1
  for (int channel = 24; channel < 32; ++channel) EXPECT_EQ(SampleOn(channel), nullptr) << channel;
}

TEST_F(SoundEffects, PlayOnlyInTheModesWithEffects) {
  const struct {
    int mode;
    bool plays;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}};
  c_MyApp& app = game.app();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "sound mode " << c.mode);
    app.Set[5] = c.mode;
    const int before = app.LChan;
    const int next = app.chan[(before + 1) % 24];
    game.audio().StopChannel(next);
    app.p_PlaySFX(99, 1, 1, 0);
    EXPECT_EQ(app.LChan, c.plays ? (before + 1) % 24 : before);
    EXPECT_EQ(game.audio().ChannelState(next), c.plays ? gxtkAudio::kPlaying : gxtkAudio::kStopped);
  }
}

}  // namespace
