// What the audio device really mixes, rendered through OpenAL's loopback
// device: a played sound is heard, a stop or a cut fades it out over one
// mixing period without a click while a new sound starts at once, pause
// silences it, pan moves it left or right, volume and rate stay on the
// channel, released samples keep playing until their channel lets go (and
// its fade is over) and are deleted after, and sources are lent between
// channels when OpenAL runs out.
#include <AL/al.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "modules/tarn/audio.h"
#include "tests/audio/loopback_test.h"
#include "tests/audio/sound_fixtures.h"

namespace {

constexpr int kRate = LoopbackAudio::kRate;
constexpr int kPeriod = LoopbackAudio::kPeriod;
constexpr double kHeard = 0.05;  // RMS of a mix in which the tone is plainly there

class AudioMix : public LoopbackTest {
 protected:
  // A mono 441 Hz sine at the mix's own rate.
  std::unique_ptr<c_Sound> Tone(double seconds) {
    const std::string path = dir.Write(
        "tone" + std::to_string(count++) + ".wav",
        fixtures::Wav(1, kRate, 16, fixtures::Pcm16(fixtures::Sine(int(seconds * kRate), 441.0, kRate, 0.5))));
    return std::unique_ptr<c_Sound>(bb_audio_LoadSound(String::FromUtf8(path)));
  }

  gxtkAudio& audio() { return loopback.audio(); }

  // The largest jump between neighbouring frames of the left channel over
  // frames [from, to) of the two mixes played one after the other.
  static float LargestStep(const Mix& first, const Mix& second, int from, int to) {
    std::vector<float> left;
    for (const Mix* mix : {&first, &second}) {
      for (int i = 0; i < mix->Frames(); ++i) left.push_back(mix->frames[2 * i]);
    }
    float step = 0;
    for (int i = std::max(from, 1); i < to; ++i) step = std::max(step, std::fabs(left[i] - left[i - 1]));
    return step;
  }

  fixtures::TempDir dir;
  int count = 0;
};

TEST_F(AudioMix, PlayedSoundIsHeardAndStopSilencesItWithinOnePeriod) {
  auto tone = Tone(2.0);
  ASSERT_NE(tone, nullptr);
  EXPECT_EQ(loopback.Render().peak, 0.0f);
  bb_audio_PlaySound(tone.get(), 0, 1);
  const Mix playing = loopback.Render();
  EXPECT_GT(playing.left_rms, kHeard);
  EXPECT_GT(playing.right_rms, kHeard);

  // The stop dies away over the next mixing period, then nothing.
  bb_audio_StopChannel(0);
  const Mix after_stop = loopback.Render();
  EXPECT_LT(after_stop.Part(kPeriod - 64, kPeriod).peak, 0.1f * playing.peak);
  EXPECT_EQ(loopback.Render().peak, 0.0f);
}

// A tone cut near the crest of its wave, by a stop or by the next sound on
// its channel, moves the mix no further from one frame to the next than the
// tone itself does (an abrupt stop jumps about 13 times as far).
TEST_F(AudioMix, StopOrCutFadesOutWithoutAStep) {
  auto tone = Tone(2.0);
  struct Case {
    const char* name;
    bool cut;          // the next sound cuts it, rather than a stop
    double max_steps;  // the largest step around the cut, in the tone's own largest steps
  };
  // A cut overlaps the new tone, from its first frame, with the dying one.
  const Case cases[] = {{"stop", false, 1.5}, {"cut by the next sound", true, 2.5}};
  int channel = 11;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bb_audio_PlaySound(tone.get(), channel, 1);
    loopback.Render();
    const Mix before = loopback.Render(1011);  // ends near a crest of the 441 Hz wave
    ASSERT_GT(std::fabs(before.frames[2 * 1010]), 0.2f);
    if (c.cut) {
      bb_audio_PlaySound(tone.get(), channel, 1);
      EXPECT_EQ(audio().ChannelState(channel), gxtkAudio::kPlaying);
    } else {
      bb_audio_StopChannel(channel);
      EXPECT_EQ(audio().ChannelState(channel), gxtkAudio::kStopped);
    }
    const Mix after = loopback.Render();
    const float own = LargestStep(before, before, 0, 1011);
    EXPECT_LE(LargestStep(before, after, 1000, 1011 + kPeriod), c.max_steps * own);
    if (!c.cut) {
      EXPECT_EQ(loopback.Render().peak, 0.0f);
    }
    bb_audio_StopChannel(channel);
    loopback.Render(2 * kPeriod);
    ++channel;
  }
}

// The sound played right after a stop on the same channel is the one a quiet
// channel would play, at the channel's volume, pan and rate, from its first
// frame: the dying one only adds to the first mixing period.
TEST_F(AudioMix, PlayRightAfterAStopStartsAtOnceAtFullLevel) {
  auto tone = Tone(2.0);
  for (int channel : {12, 13}) {
    bb_audio_SetChannelVolume(channel, 0.5f);
    bb_audio_SetChannelPan(channel, 0.35f);
    bb_audio_SetChannelRate(channel, 1.5f);
  }
  bb_audio_PlaySound(tone.get(), 12, 0);
  const Mix alone_first = loopback.Render(), alone_second = loopback.Render();
  bb_audio_StopChannel(12);
  loopback.Render(2 * kPeriod);

  bb_audio_PlaySound(tone.get(), 13, 0);
  loopback.Render(1011);
  bb_audio_StopChannel(13);
  bb_audio_PlaySound(tone.get(), 13, 0);
  ALint offset = -1;
  alGetSourcei(audio().Channel(13).source, AL_SAMPLE_OFFSET, &offset);
  EXPECT_EQ(offset, 0);
  const Mix first = loopback.Render(), second = loopback.Render();

  float fading = 0, difference = 0;
  for (size_t i = 0; i < first.frames.size(); ++i) {
    fading = std::max(fading, std::fabs(first.frames[i] - alone_first.frames[i]));
    difference = std::max(difference, std::fabs(second.frames[i] - alone_second.frames[i]));
  }
  EXPECT_GT(fading, 0.0f);  // the stopped tone dies away under the new one
  EXPECT_LE(fading, alone_first.peak);
  EXPECT_LT(difference, 1e-5f);
}

TEST_F(AudioMix, PauseSilencesAndResumeGoesOn) {
  auto tone = Tone(2.0);
  bb_audio_PlaySound(tone.get(), 3, 0);
  loopback.Render();
  audio().PauseChannel(3);
  EXPECT_EQ(loopback.Render().Part(kPeriod / 2, kPeriod).peak, 0.0f);
  EXPECT_EQ(loopback.Render().peak, 0.0f);
  audio().ResumeChannel(3);
  EXPECT_GT(loopback.Render().left_rms, kHeard);

  // The whole device falls silent while the game is suspended.
  audio().Suspend();
  loopback.Render();
  EXPECT_EQ(loopback.Render().peak, 0.0f);
  audio().Resume();
  EXPECT_GT(loopback.Render().left_rms, kHeard);
}

TEST_F(AudioMix, PanMovesTheSoundLeftOrRight) {
  auto tone = Tone(2.0);
  struct Case {
    float pan;
    double min_right_over_left, max_right_over_left;
  };
  const Case cases[] = {{1.2f, 3.0, 1e9}, {-1.2f, 0.0, 1.0 / 3.0}, {0.0f, 0.9, 1.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pan);
    bb_audio_SetChannelPan(2, c.pan);
    bb_audio_PlaySound(tone.get(), 2, 1);
    loopback.Render();  // let the panning gains settle
    const Mix mix = loopback.Render();
    ASSERT_GT(mix.left_rms + mix.right_rms, kHeard);
    const double ratio = mix.right_rms / std::max(mix.left_rms, 1e-9);
    EXPECT_GE(ratio, c.min_right_over_left);
    EXPECT_LE(ratio, c.max_right_over_left);
  }
}

TEST_F(AudioMix, PlayingAgainRestartsWithTheChannelsVolumeAndRate) {
  auto tone = Tone(2.0);
  bb_audio_PlaySound(tone.get(), 5, 0);
  loopback.Render();
  const Mix full = loopback.Render(4096);

  bb_audio_SetChannelVolume(5, 0.25f);
  bb_audio_SetChannelRate(5, 2.0f);
  bb_audio_PlaySound(tone.get(), 5, 0);
  ALint offset = -1;
  alGetSourcei(audio().Channel(5).source, AL_SAMPLE_OFFSET, &offset);
  EXPECT_EQ(offset, 0);
  loopback.Render();
  const Mix quieter = loopback.Render(4096);
  EXPECT_NEAR(quieter.left_rms / full.left_rms, 0.25, 0.03);
  EXPECT_NEAR(double(quieter.LeftCycles()) / full.LeftCycles(), 2.0, 0.1);

  // Twice as fast, the 2 s tone is over after 1 s.
  loopback.Render(kRate);
  EXPECT_EQ(audio().ChannelState(5), gxtkAudio::kStopped);
  EXPECT_EQ(loopback.Render().peak, 0.0f);
}

TEST_F(AudioMix, ReleasedSoundPlaysOnUntilItsChannelLetsGo) {
  auto tone = Tone(1.0);
  auto other = Tone(0.1);
  bb_audio_PlaySound(tone.get(), 7, 1);
  const unsigned int buffer = tone->m_sample->Buffer();
  tone.reset();
  EXPECT_EQ(audio().Channel(7).sample, nullptr);  // nothing points at the freed sample

  // Loads and plays elsewhere flush the discarded list; the buffer stays
  // while channel 7 plays it.
  auto more = Tone(0.1);
  bb_audio_PlaySound(other.get(), 8, 0);
  EXPECT_EQ(gxtkAudio::DiscardedBuffers(), 1);
  EXPECT_TRUE(alIsBuffer(buffer));
  EXPECT_GT(loopback.Render().left_rms, kHeard);

  // The stopped channel's sound still fades out from the buffer, which stays
  // until the mixer has played the fade.
  bb_audio_StopChannel(7);
  bb_audio_PlaySound(other.get(), 8, 0);
  EXPECT_EQ(gxtkAudio::DiscardedBuffers(), 1);
  EXPECT_TRUE(alIsBuffer(buffer));
  loopback.Render();  // the mixer plays the fade

  bb_audio_PlaySound(other.get(), 8, 0);
  EXPECT_EQ(gxtkAudio::DiscardedBuffers(), 0);
  EXPECT_FALSE(alIsBuffer(buffer));
}

TEST_F(AudioMix, BufferOfAFinishedOneShotIsDeleted) {
  auto shot = Tone(0.01);
  auto other = Tone(0.01);
  bb_audio_PlaySound(shot.get(), 9, 0);
  loopback.Render(4 * kPeriod);
  EXPECT_EQ(audio().ChannelState(9), gxtkAudio::kStopped);
  const unsigned int buffer = shot->m_sample->Buffer();
  shot.reset();
  // The channel is stopped but its source still holds the buffer.
  bb_audio_PlaySound(other.get(), 10, 0);
  EXPECT_EQ(gxtkAudio::DiscardedBuffers(), 0);
  EXPECT_FALSE(alIsBuffer(buffer));
}

// The music tracker's pattern: every level replaces its 19 instrument
// samples while the five track channels may still be sounding the old ones.
TEST_F(AudioMix, ReloadingSampleSetsNeitherLeaksNorCutsOffPlayingOnes) {
  constexpr int kSamples = 19, kTracks = 5;
  std::vector<std::unique_ptr<c_Sound>> set;
  for (int i = 0; i < kSamples; ++i) set.push_back(Tone(0.2));
  for (int level = 0; level < 20; ++level) {
    SCOPED_TRACE(level);
    for (int t = 0; t < kTracks; ++t) {
      bb_audio_StopChannel(31 - t);
      bb_audio_PlaySound(set[(level + t) % kSamples].get(), 31 - t, 1);
    }
    set.clear();  // the old set goes while the tracks still play it
    for (int i = 0; i < kSamples; ++i) set.push_back(Tone(0.2));
    // Held: the buffers the tracks play, and those of the sounds they have
    // just stopped, which fade out until the next mix.
    EXPECT_LE(gxtkAudio::DiscardedBuffers(), 2 * kTracks);
    EXPECT_GT(loopback.Render().left_rms, kHeard);
  }
  for (int t = 0; t < kTracks; ++t) bb_audio_StopChannel(31 - t);
  loopback.Render();
  bb_audio_PlaySound(set[0].get(), 0, 0);
  EXPECT_EQ(gxtkAudio::DiscardedBuffers(), 0);
}

TEST_F(AudioMix, ChannelsBorrowTheSourceOfAStoppedChannelWhenOpenAlRunsOut) {
  auto shot = Tone(0.01);
  // Take every source OpenAL has left.
  std::vector<ALuint> taken;
  for (;;) {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;
    taken.push_back(source);
  }
  ASSERT_FALSE(taken.empty());
  EXPECT_EQ(audio().PlaySample(shot->m_sample.get(), 0, 0), -1);
  EXPECT_EQ(audio().ChannelState(0), gxtkAudio::kStopped);

  alDeleteSources(1, &taken.back());
  taken.pop_back();
  EXPECT_EQ(audio().PlaySample(shot->m_sample.get(), 0, 0), 0);
  EXPECT_EQ(audio().PlaySample(shot->m_sample.get(), 1, 0), -1);  // channel 0 still plays
  const unsigned int source = audio().Channel(0).source;
  loopback.Render(4 * kPeriod);
  EXPECT_EQ(audio().PlaySample(shot->m_sample.get(), 1, 0), 0);
  EXPECT_EQ(audio().Channel(1).source, source);
  EXPECT_EQ(audio().Channel(0).source, 0u);
  EXPECT_GT(loopback.Render().peak, 0.0f);

  alDeleteSources(ALsizei(taken.size()), taken.data());
}

// With no mixing going on, the sounds set aside to fade stop for good after
// a while rather than taking every source OpenAL has: the other channels
// still get theirs.
TEST_F(AudioMix, StandingMixerHoldsOnlySoManyFadingSounds) {
  auto tone = Tone(1.0);
  for (int play = 0; play < 400; ++play) audio().PlaySample(tone->m_sample.get(), play % 4, 1);
  for (int channel = 4; channel < gxtkAudio::kSoundChannels; ++channel) {
    EXPECT_EQ(audio().PlaySample(tone->m_sample.get(), channel, 1), 0) << channel;
  }
  EXPECT_GT(loopback.Render().left_rms, kHeard);
}

TEST(AudioMixContext, FailedContextIsReportedAndTheDeviceStaysSilent) {
  fixtures::Game();
  testing::internal::CaptureStdout();
  // A loopback device takes no context without its output format.
  gxtkAudio audio(LoopbackAudio::OpenDevice(), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "OpenAl error: alcCreateContext failed\n");
  EXPECT_FALSE(audio.HasContext());
  fixtures::TempDir dir;
  std::unique_ptr<gxtkSample> sample(
      audio.LoadSample(String::FromUtf8(dir.Write("a.wav", fixtures::Wav(1, 8000, 8, "abcd")))));
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(audio.PlaySample(sample.get(), 0, 0), -1);
  audio.SetVolume(0, 0.5f);
  EXPECT_EQ(audio.ChannelState(0), gxtkAudio::kStopped);
}

}  // namespace
