// With no audio device at all the game goes on silently: one message, sounds
// still load, and every channel operation is harmless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "modules/tarn/audio.h"
#include "tests/audio/sound_fixtures.h"

namespace {

// An OpenAL output that does not exist: no device can open.
const bool kNoOutput = [] { return setenv("ALSOFT_DRIVERS", "no-such-output", 1) == 0; }();

TEST(SilentAudio, ReportsTheMissingDeviceAndPlaysNothing) {
  ASSERT_TRUE(kNoOutput);
  fixtures::Game();
  testing::internal::CaptureStdout();
  gxtkAudio audio;
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "OpenAl error: alcOpenDevice failed\n");
  EXPECT_FALSE(audio.HasContext());
  bb_audio_SetAudioDevice(&audio);

  fixtures::TempDir dir;
  std::unique_ptr<c_Sound> sound(
      bb_audio_LoadSound(String::FromUtf8(dir.Write("a.wav", fixtures::Wav(1, 8000, 8, "abcdefgh")))));
  ASSERT_NE(sound, nullptr);  // the game's sound slot is filled as usual
  EXPECT_EQ(audio.PlaySample(sound->m_sample.get(), 0, 0), -1);
  bb_audio_PlaySound(sound.get(), 1, 1);
  bb_audio_SetChannelVolume(1, 0.5f);
  bb_audio_SetChannelPan(1, 0.5f);
  bb_audio_SetChannelRate(1, 2.0f);
  audio.Suspend();
  audio.Resume();
  audio.PauseChannel(1);
  audio.ResumeChannel(1);
  bb_audio_StopChannel(1);
  for (int c = 0; c < gxtkAudio::kChannels; ++c) EXPECT_EQ(audio.ChannelState(c), gxtkAudio::kStopped) << c;
  bb_audio_SetAudioDevice(nullptr);
}

}  // namespace
