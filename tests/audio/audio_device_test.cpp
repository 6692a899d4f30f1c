// The audio device on OpenAL's null output (a real mixer in real time, with
// no sound card): opening, channel states, the values a channel keeps, a
// one-shot running out, the music channel, and the audio module on top.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

#include "modules/tarn/audio.h"
#include "tests/audio/sound_fixtures.h"
#include "tests/support/exit_trap.h"

namespace {

const bool kNullOutput = [] { return setenv("ALSOFT_DRIVERS", "null", 1) == 0; }();

float SourceFloat(unsigned int source, ALenum param) {
  float value = -1;
  alGetSourcef(source, param, &value);
  return value;
}

ALint SourceInt(unsigned int source, ALenum param) {
  ALint value = -1;
  alGetSourcei(source, param, &value);
  return value;
}

struct Position {
  float x, y, z;
};

Position SourcePosition(unsigned int source) {
  Position p{};
  alGetSource3f(source, AL_POSITION, &p.x, &p.y, &p.z);
  return p;
}

class AudioDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kNullOutput);
    fixtures::Game();
    audio = std::make_unique<gxtkAudio>();
    ASSERT_TRUE(audio->HasContext());
    bb_audio_SetAudioDevice(audio.get());
  }
  void TearDown() override { bb_audio_SetAudioDevice(nullptr); }

  // A 16-bit mono sine sound of the given length.
  std::unique_ptr<c_Sound> Tone(double seconds) {
    const int rate = 22050;
    const std::string path =
        dir.Write("tone" + std::to_string(count++) + ".wav",
                  fixtures::Wav(1, rate, 16, fixtures::Pcm16(fixtures::Sine(int(seconds * rate), 440.0, rate))));
    return std::unique_ptr<c_Sound>(bb_audio_LoadSound(String::FromUtf8(path)));
  }

  // Polls the channel until it is no longer playing, for at most 3 s.
  int StateAfterPlaying(int channel) {
    for (int i = 0; i < 300 && audio->ChannelState(channel) == gxtkAudio::kPlaying; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return audio->ChannelState(channel);
  }

  fixtures::TempDir dir;
  std::unique_ptr<gxtkAudio> audio;
  int count = 0;
};

TEST_F(AudioDevice, OpensTheDefaultDeviceQuietlyWithTheMusicSourceReady) {
  audio.reset();
  testing::internal::CaptureStdout();
  audio = std::make_unique<gxtkAudio>();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(audio->HasContext());
  EXPECT_NE(audio->Channel(gxtkAudio::kMusicChannel).source, 0u);
  for (int c = 0; c < gxtkAudio::kSoundChannels; ++c) EXPECT_EQ(audio->Channel(c).source, 0u) << c;
  EXPECT_EQ(alGetInteger(AL_DISTANCE_MODEL), AL_NONE);
}

// The game's device waits to be opened until after its first frame; a load
// or anything done on a channel before then opens it, and plays.
TEST_F(AudioDevice, ADeviceThatWaitsOpensAtItsFirstUse) {
  enum FirstUse { kLoad, kChannelVolume, kOpenDevice };
  for (FirstUse use : {kLoad, kChannelVolume, kOpenDevice}) {
    SCOPED_TRACE(use);
    bb_audio_SetAudioDevice(nullptr);
    audio.reset();
    audio = std::make_unique<gxtkAudio>(gxtkAudio::kOpenOnFirstUse);
    bb_audio_SetAudioDevice(audio.get());
    EXPECT_FALSE(audio->HasContext());
    audio->Suspend();  // nothing plays yet: nothing to open it for
    audio->Resume();
    EXPECT_FALSE(audio->HasContext());

    std::unique_ptr<c_Sound> sound;
    if (use == kLoad) sound = Tone(0.5);
    if (use == kChannelVolume) audio->SetVolume(3, 0.25f);
    if (use == kOpenDevice) audio->OpenDevice();
    ASSERT_TRUE(audio->HasContext());
    EXPECT_NE(audio->Channel(gxtkAudio::kMusicChannel).source, 0u);
    audio->OpenDevice();  // once only
    if (!sound) sound = Tone(0.5);
    bb_audio_PlaySound(sound.get(), 3, 0);
    EXPECT_EQ(audio->ChannelState(3), gxtkAudio::kPlaying) << "the first sound plays";
  }
}

TEST_F(AudioDevice, VolumePanAndRateStayOnTheChannelAcrossPlays) {
  auto sound = Tone(0.5);
  ASSERT_NE(sound, nullptr);
  // Set on an idle channel: the channel gets its source there and then.
  bb_audio_SetChannelVolume(5, 0.25f);
  bb_audio_SetChannelPan(5, 0.35f);
  bb_audio_SetChannelRate(5, 1.5f);
  ASSERT_NE(audio->Channel(5).source, 0u);

  // The second play cuts the first, which fades out on a source of its own:
  // the values go with the channel to its new source.
  for (int play = 0; play < 2; ++play) {
    SCOPED_TRACE(play);
    bb_audio_PlaySound(sound.get(), 5, 0);
    const unsigned int source = audio->Channel(5).source;
    ASSERT_NE(source, 0u);
    EXPECT_EQ(audio->ChannelState(5), gxtkAudio::kPlaying);
    EXPECT_EQ(SourceInt(source, AL_BUFFER), ALint(sound->m_sample->Buffer()));
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_GAIN), 0.25f);
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_PITCH), 1.5f);
    const Position p = SourcePosition(source);
    EXPECT_NEAR(p.x, 0.343f, 1e-3);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_NEAR(p.z, -0.939f, 1e-3);
  }

  const unsigned int source = audio->Channel(5).source;
  bb_audio_SetChannelPan(5, 0.0f);
  const Position ahead = SourcePosition(source);
  EXPECT_EQ(ahead.x, 0.0f);
  EXPECT_EQ(ahead.z, -1.0f);

  // A rate OpenAL cannot take leaves the channel's rate as it was.
  for (float rate : {0.0f, -1.0f, NAN, INFINITY}) {
    bb_audio_SetChannelRate(5, rate);
    EXPECT_FLOAT_EQ(SourceFloat(source, AL_PITCH), 1.5f) << rate;
  }
}

TEST_F(AudioDevice, OneShotRunsOutWhileALoopGoesOn) {
  auto shot = Tone(0.05);
  ASSERT_NE(shot, nullptr);
  bb_audio_PlaySound(shot.get(), 1, 0);
  bb_audio_PlaySound(shot.get(), 2, 1);
  EXPECT_EQ(StateAfterPlaying(1), gxtkAudio::kStopped);
  EXPECT_EQ(audio->ChannelState(2), gxtkAudio::kPlaying);

  // A one-shot after a loop on the same channel plays once.
  bb_audio_PlaySound(shot.get(), 2, 0);
  EXPECT_EQ(StateAfterPlaying(2), gxtkAudio::kStopped);

  // Pausing a channel whose sound has ended finds it stopped.
  bb_audio_PlaySound(shot.get(), 3, 0);
  for (int i = 0; i < 300 && SourceInt(audio->Channel(3).source, AL_SOURCE_STATE) != AL_STOPPED; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  audio->PauseChannel(3);
  EXPECT_EQ(audio->ChannelState(3), gxtkAudio::kStopped);
}

TEST_F(AudioDevice, ChannelStatesFollowPauseResumeStopAndSuspend) {
  auto sound = Tone(2.0);
  ASSERT_NE(sound, nullptr);
  bb_audio_PlaySound(sound.get(), 4, 1);
  bb_audio_PlaySound(sound.get(), 6, 1);
  const unsigned int s4 = audio->Channel(4).source, s6 = audio->Channel(6).source;

  audio->PauseChannel(6);
  EXPECT_EQ(audio->ChannelState(6), gxtkAudio::kPaused);
  EXPECT_EQ(SourceInt(s6, AL_SOURCE_STATE), AL_PAUSED);

  // Suspending the whole device pauses what plays without changing states;
  // resuming leaves a channel the game paused alone.
  audio->Suspend();
  EXPECT_EQ(SourceInt(s4, AL_SOURCE_STATE), AL_PAUSED);
  EXPECT_EQ(audio->ChannelState(4), gxtkAudio::kPlaying);
  audio->Resume();
  EXPECT_EQ(SourceInt(s4, AL_SOURCE_STATE), AL_PLAYING);
  EXPECT_EQ(SourceInt(s6, AL_SOURCE_STATE), AL_PAUSED);
  EXPECT_EQ(audio->ChannelState(6), gxtkAudio::kPaused);

  audio->ResumeChannel(6);
  EXPECT_EQ(audio->ChannelState(6), gxtkAudio::kPlaying);
  EXPECT_EQ(SourceInt(s6, AL_SOURCE_STATE), AL_PLAYING);

  // The stopped sound fades out silently on its old source; the channel goes
  // on with another that plays nothing.
  bb_audio_StopChannel(6);
  EXPECT_EQ(audio->ChannelState(6), gxtkAudio::kStopped);
  EXPECT_EQ(SourceFloat(s6, AL_GAIN), 0.0f);
  EXPECT_NE(SourceInt(audio->Channel(6).source, AL_SOURCE_STATE), AL_PLAYING);
  // Neither pause nor resume wakes a stopped channel.
  audio->PauseChannel(6);
  audio->ResumeChannel(6);
  EXPECT_EQ(audio->ChannelState(6), gxtkAudio::kStopped);
  EXPECT_NE(SourceInt(audio->Channel(6).source, AL_SOURCE_STATE), AL_PLAYING);
}

TEST_F(AudioDevice, MissingOrEmptySoundsPlayNothing) {
  EXPECT_EQ(bb_audio_LoadSound(String::FromUtf8(dir.Path("missing.wav"))), nullptr);
  EXPECT_EQ(bb_audio_LoadSound(String::FromUtf8(dir.Write("noise.mp3", "ID3"))), nullptr);
  bb_audio_PlaySound(nullptr, 0, 0);
  c_Sound empty;
  empty.m_new2();
  bb_audio_PlaySound(&empty, 0, 0);
  EXPECT_EQ(audio->ChannelState(0), gxtkAudio::kStopped);
  EXPECT_EQ(audio->PlaySample(nullptr, 0, 0), -1);
}

// Layouts that OpenAL has no buffer format for would load as sounds that
// play silence: they are refused and named once each, like damaged files.
TEST_F(AudioDevice, SoundsInLayoutsItCannotPlayAreRefusedAndNamedOnce) {
  using fixtures::Wav;
  std::vector<int16_t> three_channels;
  for (int16_t sample : fixtures::Sine(2205, 440.0, 22050)) three_channels.insert(three_channels.end(), 3, sample);
  const std::string three_channel_wav = Wav(3, 22050, 16, fixtures::Pcm16(three_channels));
  const struct {
    std::string path;
    const char* layout;
  } cases[] = {
      {dir.Write("three.wav", three_channel_wav), "3 channels of 16-bit samples"},
      {fixtures::EncodeOgg(dir, "three.ogg", three_channel_wav), "3 channels of 16-bit samples"},
      {dir.Write("deep.wav", Wav(1, 22050, 24, std::string(300, '\x10'))), "1 channel of 24-bit samples"},
      {dir.Write("wide.wav", Wav(2, 22050, 32, std::string(400, '\x10'))), "2 channels of 32-bit samples"},
      {dir.Write("surround.wav", Wav(6, 22050, 8, std::string(600, '\x80'))), "6 channels of 8-bit samples"},
  };
  testing::internal::CaptureStderr();
  for (int twice = 0; twice < 2; ++twice) {
    for (const auto& c : cases) {
      std::unique_ptr<c_Sound> sound(bb_audio_LoadSound(String::FromUtf8(c.path)));
      EXPECT_EQ(sound, nullptr) << c.path;
    }
  }
  std::string expected;
  for (const auto& c : cases) {
    expected += "wendlefoss: data file " + c.path + ": has " + c.layout +
                "; the game plays 8- or 16-bit mono or stereo\n";
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);

  for (int channels : {1, 2}) {
    for (int bits : {8, 16}) {
      const std::string path = dir.Write("playable.wav", Wav(channels, 22050, bits, std::string(400, '\x10')));
      std::unique_ptr<c_Sound> sound(bb_audio_LoadSound(String::FromUtf8(path)));
      EXPECT_NE(sound, nullptr) << channels << " channels of " << bits << " bits";
    }
  }
}

TEST_F(AudioDevice, ChannelOutsideTheDeviceIsAnIndexError) {
  for (int channel : {-1, gxtkAudio::kChannels}) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(ExitStatusOf([&] { bb_audio_StopChannel(channel); }), kFatalExitStatus);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Marmox Runtime Error : Array index out of range\n\n");
  }
}

TEST_F(AudioDevice, MusicPlaysOnChannel32) {
  const std::string path =
      dir.Write("music.wav", fixtures::Wav(1, 22050, 16, fixtures::Pcm16(fixtures::Sine(22050, 220.0, 22050))));
  EXPECT_EQ(audio->PlayMusic(String::FromUtf8(path), 1), 0);
  EXPECT_EQ(audio->MusicState(), gxtkAudio::kPlaying);
  EXPECT_EQ(audio->Channel(gxtkAudio::kMusicChannel).state, gxtkAudio::kPlaying);
  audio->SetMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(SourceFloat(audio->Channel(gxtkAudio::kMusicChannel).source, AL_GAIN), 0.5f);
  audio->PauseMusic();
  EXPECT_EQ(audio->MusicState(), gxtkAudio::kPaused);
  audio->ResumeMusic();
  EXPECT_EQ(audio->MusicState(), gxtkAudio::kPlaying);
  // A track that cannot be loaded stops the one before.
  EXPECT_EQ(audio->PlayMusic(String::FromUtf8(dir.Path("missing.ogg")), 1), -1);
  EXPECT_EQ(audio->MusicState(), gxtkAudio::kStopped);
}

}  // namespace
