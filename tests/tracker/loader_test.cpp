// The tune texts and the staged loader: which files load in which render,
// what the decoded patterns leave in the counts, and that a new tune's load
// releases the old samples without silencing them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/tracker/tunes.h"
#include "tests/tracker/recording_screen.h"
#include "tests/tracker/tracker_fixture.h"

namespace {

using Calls = std::vector<std::string>;

class TrackerLoader : public TrackerTest {
 protected:
  // One render of the game: the files it loaded.
  Calls Render() {
    // Both logs are cleared first so only this render's calls are checked.
    screen.device.calls.clear();
    audio.Take();
    player.p_Qx_Alive_R();
    // Loading must draw nothing but the clear.
    EXPECT_EQ(screen.device.calls, Calls{"Cls 0 0 0"});
    Calls loads;
    // Keeps what follows the first space of each audio call, the file path.
    for (const std::string& call : audio.Take()) loads.push_back(call.substr(call.find(' ') + 1));
    return loads;
  }
  void Load() {
    // The staged load ends after 24 renders, as SeventyStepsOverTwentyFourRendersInFileOrder
    // checks.
    for (int render = 0; render < 24; ++render) Render();
    ASSERT_EQ(player.Qx_Loader, 0);
  }

  RecordingScreen screen;
};

TEST(TrackerTunes, TextsByTunePatternAndTrack) {
  c_QxPlayer player;
  // 512 'A' cells, each of value 0.
  const String silence = String::FromUtf8(std::string(512, 'A'));
  ASSERT_NE(QxTuneText(0, 0, 0), nullptr);
  EXPECT_EQ(player.p_Qx_GetData(0, 0, 0), String(QxTuneText(0, 0, 0)));
  // Tunes outside those with texts fall back to tune 0's text.
  for (int tune : {-1, 4, 7, 1000}) EXPECT_EQ(player.p_Qx_GetData(tune, 0, 0), player.p_Qx_GetData(0, 0, 0)) << tune;
  EXPECT_EQ(player.p_Qx_GetData(1, 0, 5), silence);
  EXPECT_EQ(player.p_Qx_GetData(1, 2, 2), silence);
  EXPECT_EQ(player.p_Qx_GetData(0, 1, 2), silence);
}

TEST(TrackerTunes, CellValuesFromCharacters) {
  // Characters count up from 'A'; ones below 'A' or past '`' give 0, and lower case is not folded.
  const std::pair<char, int> table[] = {{'A', 0}, {'B', 1}, {'N', 13}, {'Z', 25}, {'[', 26}, {'\\', 27},
                                        {'_', 30}, {'`', 31}, {'a', 0}, {'@', 0}, {' ', 0}, {'~', 0}};
  for (auto [code, value] : table) EXPECT_EQ(c_QxPlayer::CellValue(code), value) << code;
}

TEST_F(TrackerLoader, SeventyStepsOverTwentyFourRendersInFileOrder) {
  // The first story game: kits 3 and 3, lead 3, accompaniment 2, bass 2.
  player.p_Qx_StartTune(2, 7434, 4);
  std::vector<Calls> renders;
  for (int render = 0; render < 24; ++render) {
    renders.push_back(Render());
    // The counter advances three steps a render: 4 after the first, 70 after the twenty-third,
    // then 0 once the load is done.
    EXPECT_EQ(player.Qx_Loader, render < 23 ? 3 * render + 4 : 0) << render;
    // The row countdown stays at 15 for the whole load.
    EXPECT_EQ(player.Qx_NextBeat, 15);
  }
  const Calls expected[] = {
      {"inst/d3-1.wav", "inst/d3-2.wav"},                   // steps 1-3
      {"inst/d3-3.wav", "inst/d3-4.wav", "inst/d3-5.wav"},  // 4-6
      {"inst/d3-6.wav", "inst/d3-7.wav", "inst/d3-8.wav"},  // 7-9
      {"inst/d3-1.wav"},                                    // 10-12: kit B
      {"inst/d3-2.wav", "inst/d3-3.wav", "inst/d3-4.wav"},
      {"inst/d3-5.wav", "inst/d3-6.wav", "inst/d3-7.wav"},
      {"inst/d3-8.wav", "inst/lead3.wav"},                  // 19-21
      {"inst/accompany2.wav", "inst/bass2.wav"},            // 22-24
  };
  for (int render = 0; render < 24; ++render) {
    // All files load in the first eight renders; the remaining sixteen only advance the counter.
    EXPECT_EQ(renders[render], render < 8 ? expected[render] : Calls{}) << "render " << render + 1;
  }
  // Idle: the render only clears the screen.
  EXPECT_EQ(Render(), Calls{});
  EXPECT_EQ(player.Qx_Loader, 0);
  EXPECT_NE(player.Qx_DrumB[8], nullptr);
  EXPECT_NE(player.Qx_Instrument[4], nullptr);
  // Slot 1 stays empty: that tune loads no sample into it.
  EXPECT_EQ(player.Qx_Instrument[1], nullptr);
}

TEST_F(TrackerLoader, PatternCountsAfterEachTune) {
  using Eight = std::array<int, 8>;
  // Per tune, how many patterns each of the eight tracks has after its load; tune 0 leaves every
  // count at 0.
  const std::pair<int, Eight> tunes[] = {
      {1, {0, 0, 1, 1, 1, 0, 0, 0}},
      {2, {0, 0, 3, 3, 3, 0, 0, 0}},
      {3, {0, 0, 1, 1, 1, 0, 0, 0}},
      {0, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& [tune, counts] : tunes) {
    player.p_Qx_StartTune(tune, 1, 4);
    Load();
    Eight got{};
    for (int x = 0; x < 8; ++x) got[x] = player.Qx_Patterns_Available[x];
    EXPECT_EQ(got, counts) << "tune " << tune;
  }
  // Nothing of tune 3's second pattern outlives the default tune's load.
  for (int i = c_QxPlayer::Cell(1, 0, 0, 0); i < c_QxPlayer::Cell(63, 0, 0, 0); ++i) ASSERT_EQ(player.Qx_Data[i], 0) << i;
}

TEST_F(TrackerLoader, AMissingSampleLeavesItsSlotEmptyAndTheLoadGoesOn) {
  audio.missing = {"inst/bass2.wav", "inst/d3-4.wav"};
  player.p_Qx_StartTune(2, 7434, 4);
  Load();
  EXPECT_EQ(player.Qx_Instrument[4], nullptr);
  EXPECT_EQ(player.Qx_DrumA[4], nullptr);
  EXPECT_NE(player.Qx_DrumA[5], nullptr);
  // A missing sample does not stop that track's patterns being decoded.
  EXPECT_EQ(player.Qx_Patterns_Available[4], 3);
}

TEST_F(TrackerLoader, FirstRowSixteenUpdatesAfterTheLoadThenEveryTempoPlusOne) {
  player.p_Qx_StartTune(1, 3, 4);
  std::vector<int> rows;
  int update = 0, loaded_at = 0;
  for (int frame = 0; frame < 60; ++frame) {
    ++update;
    const int beat = player.Qx_Beat;
    player.p_Qx_Alive_U(0, 1);
    // Rows are timed from the update at which the load finished.
    if (player.Qx_Beat != beat) rows.push_back(update - loaded_at);
    const bool loading = player.Qx_Loader > 0;
    Render();
    if (loading && player.Qx_Loader == 0) loaded_at = update;
  }
  EXPECT_EQ(loaded_at, 24);
  ASSERT_GE(rows.size(), 3u);
  // The first row comes 16 updates after the load, then one every tempo + 1 = 5 updates.
  EXPECT_EQ(std::vector<int>(rows.begin(), rows.begin() + 3), (std::vector<int>{16, 21, 26}));
}

TEST_F(TrackerLoader, ANewTuneReleasesTheOldSamplesWithoutStoppingThem) {
  player.p_Qx_StartTune(1, 3, 4);
  Load();
  // One load takes 16 drum samples and 3 instruments, 19 in all.
  EXPECT_EQ(audio.Loaded(), 19);
  EXPECT_EQ(RecordingAudio::Released(), 0);
  player.p_Qx_StartTune(3, 4, 4);
  for (int render = 0; render < 24; ++render) {
    player.p_Qx_Alive_U(0, 1);
    // Updates during the load make no audio calls.
    EXPECT_EQ(audio.calls, Calls{});
    // Replacing the samples never stops a channel.
    for (const std::string& call : Render()) EXPECT_EQ(call.rfind("Stop", 0), std::string::npos) << call;
  }
  EXPECT_EQ(audio.Loaded(), 38);
  // The second load brings the loaded total to 38 and releases each of the first tune's 19.
  EXPECT_EQ(RecordingAudio::Released(), 19);
}

}  // namespace
