// The music as OpenAL Soft really mixes it, rendered through its loopback
// device with the game's own instrument samples and tunes: notes start on
// the row grid, a lead note sounds at its pitch, the drum kits sit left and
// right, a pause or a stop silences the music, and a new tune's load lets
// the old samples ring out and then frees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "game/tracker/qx_player.h"
#include "tests/audio/loopback_test.h"
#include "tests/audio/sound_fixtures.h"
#include "tests/tracker/recording_screen.h"

namespace {

constexpr int kRate = LoopbackAudio::kRate;
constexpr int kFramesPerUpdate = kRate / 60;  // 735
constexpr double kLeadC = 523.2511306011972;  // the lead samples' own pitch, C5
constexpr double kSilent = 1e-4;             // peak of a mix with nothing playing

class TrackerMix : public LoopbackTest {
 protected:
  void SetUp() override {
    LoopbackTest::SetUp();
    if (HasFatalFailure()) return;
    player->p_Qx_Init(32, 4, 3, 3, 4);
  }
  void TearDown() override {
    player.reset();
    LoopbackTest::TearDown();
  }

  // One game frame: the update, then the render, then a sixtieth of a second
  // of sound. True when a row was played.
  bool Frame(int pause = 0, int music_on = 1) {
    const int beat = player->Qx_Beat;
    player->p_Qx_Alive_U(pause, music_on);
    player->p_Qx_Alive_R();
    const Mix mix = loopback.Render(kFramesPerUpdate);
    sound.insert(sound.end(), mix.frames.begin(), mix.frames.end());
    return player->Qx_Beat != beat;
  }
  void StartAndLoad(int tune, int seed) {
    player->p_Qx_StartTune(tune, seed, 4);
    while (player->Qx_Loader > 0) Frame();
    sound.clear();
  }
  // The sound since the last clear, from frame `from` on.
  Mix Heard(int from = 0) const {
    Mix all;
    all.frames.assign(sound.begin() + 2 * from, sound.end());
    return all.Part(0, all.Frames());
  }
  // Sound of one note alone, played straight through the note player.
  Mix Note(int track, int note, int seconds_x10 = 3) {
    sound.clear();
    player->Qx_Mute[track] = 0;
    player->p_Qx_PlayNote(track, note, 30, 0, 0);
    const Mix mix = loopback.Render(kRate * seconds_x10 / 10);
    player->p_Qx_Stop(0);
    loopback.Render();
    return mix;
  }

  RecordingScreen screen;
  std::unique_ptr<c_QxPlayer> player = std::make_unique<c_QxPlayer>();
  std::vector<float> sound;  // interleaved left, right
};

// The period of the mono mix near the expected one: the lag within half an
// octave either side where the signal best matches itself, refined by a
// parabola through its neighbours.
double Fundamental(const Mix& mix, double expected) {
  const int start = kRate / 20, window = 4096;
  std::vector<double> mono(mix.Frames());
  for (int i = 0; i < mix.Frames(); ++i) mono[i] = mix.frames[2 * i] + mix.frames[2 * i + 1];
  const int lo = int(kRate / (expected * 1.41)), hi = int(kRate / (expected / 1.41)) + 1;
  std::vector<double> match(hi + 2, 0.0);
  for (int lag = lo - 1; lag <= hi + 1; ++lag) {
    for (int i = start; i < start + window; ++i) match[lag] += mono[i] * mono[i + lag];
  }
  int best = lo;
  for (int lag = lo; lag <= hi; ++lag) {
    if (match[lag] > match[best]) best = lag;
  }
  const double a = match[best - 1], b = match[best], c = match[best + 1];
  return kRate / (best + (a - c) / (2 * (a - 2 * b + c)));
}

TEST_F(TrackerMix, NotesStartOnTheRowGridForTwoCycles) {
  StartAndLoad(1, 11151);
  std::vector<int> row_starts;
  for (int update = 0; update < 15 + 2 * 64 * 5; ++update) {
    if (Frame()) row_starts.push_back(update * kFramesPerUpdate);
  }
  ASSERT_EQ(row_starts.size(), 128u);
  EXPECT_EQ(row_starts[0], 15 * kFramesPerUpdate);  // the sixteenth update after loading
  for (size_t i = 1; i < row_starts.size(); ++i) ASSERT_EQ(row_starts[i] - row_starts[i - 1], 5 * kFramesPerUpdate);

  // Loudness a sixtieth at a time, in step with the updates: an onset is a
  // sixtieth at least half as loud again as the one before, where the one before
  // was not already rising (a slow attack counts once).
  const Mix heard = Heard();
  std::vector<int> onsets;
  double previous = 0;
  bool rising = false;
  for (int from = 0; from + kFramesPerUpdate <= heard.Frames(); from += kFramesPerUpdate) {
    const Mix part = heard.Part(from, from + kFramesPerUpdate);
    const double level = part.left_rms + part.right_rms;
    const bool rise = level > 0.01 && level > 1.5 * previous;
    if (rise && !rising) onsets.push_back(from);
    rising = rise;
    previous = level;
  }
  EXPECT_GT(onsets.size(), 20u) << "the tune is hardly heard";
  EXPECT_EQ(onsets.front(), row_starts.front());  // silence before the first row
  for (int onset : onsets) {
    EXPECT_NE(std::find(row_starts.begin(), row_starts.end(), onset), row_starts.end())
        << "onset " << (onset / kFramesPerUpdate - 15) % 5 << " sixtieths into a row, at frame " << onset;
  }
  EXPECT_GT(heard.peak, 0.05f);
  EXPECT_LT(heard.peak, 1.0f);  // the master volume keeps the five tracks from clipping
}

TEST_F(TrackerMix, LeadNotesSoundAtTheirPitchAgainstTheSamplesC) {
  StartAndLoad(2, 7434);
  ASSERT_NE(player->Qx_Instrument[2], nullptr);
  const struct {
    const char* chord;
    int note;
    double rate;
  } notes[] = {{"q", 13, 1.0}, {"q", 20, 1.498}, {"q", 1, 0.5}, {"j", 13, 0.891}, {"j", 17, 0.891 * 1.26}};
  for (const auto& n : notes) {
    player->Qx_ChordStructure = n.chord;
    const double expected = kLeadC * n.rate;
    const double measured = Fundamental(Note(2, n.note), expected);
    EXPECT_NEAR(1200 * std::log2(measured / expected), 0.0, 10.0)
        << "chord " << n.chord << " note " << n.note << ": " << measured << " Hz, expected " << expected;
  }
}

TEST_F(TrackerMix, DrumKitAIsLeftAndKitBIsRight) {
  StartAndLoad(1, 3);
  for (int note : {13, 15, 17}) {
    const Mix a = Note(0, note);
    EXPECT_GT(a.left_rms, 1.3 * a.right_rms) << "kit A note " << note;
    const Mix b = Note(1, note);
    EXPECT_GT(b.right_rms, 1.3 * b.left_rms) << "kit B note " << note;
    EXPECT_GT(a.left_rms + b.right_rms, 0.01);
  }
}

TEST_F(TrackerMix, SilentWhilePausedAndAfterAStop) {
  StartAndLoad(3, 3717);
  for (int update = 0; update < 80; ++update) Frame();
  ASSERT_GT(Heard().peak, 0.05f);

  sound.clear();
  Frame(1);  // paused: the first sixtieth may still fade out
  const int after_first = static_cast<int>(sound.size() / 2);
  for (int update = 0; update < 30; ++update) Frame(1);
  EXPECT_LT(Heard(after_first).peak, kSilent);
  EXPECT_EQ(player->Qx_NextBeat, 15);

  sound.clear();
  for (int update = 0; update < 60; ++update) Frame();
  EXPECT_GT(Heard().peak, 0.05f);  // the tune goes on after the pause

  player->p_Qx_Stop(1);
  sound.clear();
  Frame();
  const int after_stop = static_cast<int>(sound.size() / 2);
  for (int update = 0; update < 60; ++update) Frame();
  EXPECT_LT(Heard(after_stop).peak, kSilent);
  EXPECT_EQ(player->QxE_Play, 0);
}

// The music stops mid-note at the level-end tally, the last death and game
// over: the note dies away rather than dropping to silence in one frame.
TEST_F(TrackerMix, StoppingTheMusicMidNoteLeavesNoStep) {
  StartAndLoad(1, 3);
  player->Qx_ChordStructure = "q";
  player->Qx_Mute[4] = 0;
  player->p_Qx_PlayNote(4, 13, 30, 0, 0);  // a bass note of two and a half seconds
  std::vector<float> left;
  auto render = [&](int frames) {
    const Mix mix = loopback.Render(frames);
    for (int i = 0; i < mix.Frames(); ++i) left.push_back(mix.frames[2 * i]);
  };
  auto largest_step = [&](size_t from) {
    float step = 0;
    for (size_t i = std::max<size_t>(from, 1); i < left.size(); ++i) step = std::max(step, std::fabs(left[i] - left[i - 1]));
    return step;
  };
  render(kRate / 10);
  float recent = 0;  // the wave's height over its last 20 ms
  for (size_t i = left.size() - kRate / 50; i < left.size(); ++i) recent = std::max(recent, std::fabs(left[i]));
  ASSERT_GT(recent, 0.02f);
  // Stop near a crest of the wave.
  for (int frame = 0; frame < kRate / 50 && std::fabs(left.back()) < 0.8f * recent; ++frame) render(1);
  ASSERT_GE(std::fabs(left.back()), 0.8f * recent);
  const float own = largest_step(0);
  const size_t stop = left.size();

  player->p_Qx_Stop(0);
  render(kFramesPerUpdate);
  render(kFramesPerUpdate);
  EXPECT_LE(largest_step(stop - 1), 1.5f * own);
  for (size_t i = left.size() - kFramesPerUpdate; i < left.size(); ++i) ASSERT_LT(std::fabs(left[i]), kSilent) << i;
}

TEST_F(TrackerMix, ANewTunesLoadLetsTheOldNotesRingAndThenFreesTheirBuffers) {
  StartAndLoad(1, 3);
  player->Qx_ChordStructure = "q";
  player->Qx_Mute[2] = 0;
  player->p_Qx_PlayNote(2, 13, 30, 0, 0);  // a lead note of two and a half seconds
  player->p_Qx_StartTune(2, 4, 4);
  while (player->Qx_Loader > 0) Frame();
  // Every sixtieth of the reload still holds the old note.
  for (size_t from = 0; from + 2 * kFramesPerUpdate <= sound.size(); from += 2 * kFramesPerUpdate) {
    Mix part;
    part.frames.assign(sound.begin() + from, sound.begin() + from + 2 * kFramesPerUpdate);
    ASSERT_GT(part.Part(0, kFramesPerUpdate).left_rms, 0.01) << "cut at frame " << from / 2;
  }
  EXPECT_GE(gxtkAudio::DiscardedBuffers(), 1);  // the ringing note's buffer waits
  loopback.Render(3 * kRate);                   // the note ends
  for (int update = 0; update < 40; ++update) Frame();  // rows play and flush
  EXPECT_EQ(gxtkAudio::DiscardedBuffers(), 0);
}

}  // namespace
