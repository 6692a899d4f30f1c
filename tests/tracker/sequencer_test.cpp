// The row clock, the note player, the commands, the stop and the pitch table,
// against a recording audio device.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/tracker/tracker_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// ---------------------------------------------------------------------------
// Row clock and update protocol

TEST_F(TrackerTest, FirstRowOnTheSixteenthUpdateThenOneRowEveryTempoPlusOne) {
  // Tempo 0 is in the list because rows then come on every update once the first has arrived, the
  // gap being tempo plus one.
  for (int tempo : {4, 2, 0, 9}) {
    SCOPED_TRACE(tempo);
    Playing(tempo);
    player.Qx_Beat = 0;
    // With the countdown at 15, the first row falls on update 16; at tempo 4 the rows then follow
    // on updates 21, 26 and 31.
    player.Qx_NextBeat = 15;  // as the loader leaves it
    std::vector<int> rows;
    for (int update = 1; update <= 16 + 3 * (tempo + 1); ++update) {
      const int beat = player.Qx_Beat;
      player.p_Qx_Alive_U(0, 1);
      // A row is counted when Qx_Beat changes, so the vector holds the update numbers on which the
      // clock advanced.
      if (player.Qx_Beat != beat) rows.push_back(update);
    }
    EXPECT_EQ(rows, (std::vector<int>{16, 16 + (tempo + 1), 16 + 2 * (tempo + 1), 16 + 3 * (tempo + 1)}));
  }
}

TEST_F(TrackerTest, NoRowWhileLoadingPausedOrMusicOffAndPauseHoldsTheClock) {
  Playing();
  struct Case {
    int loader, pause, music_on;
  } cases[] = {{5, 0, 1}, {0, 1, 1}, {0, 0, 0}, {0, 1, 0}};
  for (const Case& c : cases) {
    player.Qx_Loader = c.loader;
    player.Qx_NextBeat = 0;
    for (int update = 0; update < 3; ++update) {
      player.p_Qx_Alive_U(c.pause, c.music_on);
      EXPECT_EQ(player.Qx_Beat, 0);
      // A pause sets the countdown back to 15, so the next row waits the full 16 updates again; a
      // busy loader or music off leaves the countdown at 0 and still plays no row.
      EXPECT_EQ(player.Qx_NextBeat, c.pause ? 15 : 0);
    }
  }
}

TEST_F(TrackerTest, PauseAndMusicOffSilenceTheTracksEveryUpdate) {
  Playing();
  Give(player.Qx_DrumA[1], "inst/d1-1.wav");
  for (auto [pause, music_on] : {std::pair{1, 1}, std::pair{0, 0}}) {
    // Note 13 on track 0 starts kit A's slot 1 on channel 31; Take then clears the log so that
    // only the update's own calls are compared.
    player.p_Qx_PlayNote(0, 13, 0, 0, 0);
    audio.Take();
    player.p_Qx_Alive_U(pause, music_on);
    // Only channel 31 had a sample started on it, so it is the only one stopped, and this happens
    // on each paused or music-off update.
    EXPECT_EQ(audio.Take(), (Calls{"Stop 31"}));
    EXPECT_EQ(player.QxE_Play, 2);  // the tune goes on when the game does
  }
}

TEST_F(TrackerTest, StopSilencesEachStartedChannelOnceAndTotalEndsPlayback) {
  Playing();
  Give(player.Qx_DrumA[1], "inst/d1-1.wav");
  Give(player.Qx_Instrument[2], "inst/lead1.wav");
  player.p_Qx_PlayNote(0, 13, 0, 0, 0);
  player.p_Qx_PlayNote(2, 13, 0, 0, 0);
  // Tracks map to channels counting down from 31, so track 3 would be channel 28.
  player.p_Qx_PlayNote(3, 13, 0, 0, 0);  // no sample: nothing started on 28
  audio.Take();

  player.p_Qx_Stop(0);
  // Channels are stopped in track order, and only those a sample was started on.
  EXPECT_EQ(audio.Take(), (Calls{"Stop 31", "Stop 29"}));
  // A second stop finds nothing playing and sends nothing; argument 0 leaves QxE_Play at 2, so the
  // tune can resume.
  player.p_Qx_Stop(0);
  EXPECT_EQ(audio.Take(), Calls{});
  EXPECT_EQ(player.QxE_Play, 2);

  player.p_Qx_PlayNote(2, 13, 0, 0, 0);
  audio.Take();
  // Argument 1 is the full stop: QxE_Play drops to 0 and later updates advance no rows.
  player.p_Qx_Stop(1);
  EXPECT_EQ(audio.Take(), (Calls{"Stop 29"}));
  EXPECT_EQ(player.QxE_Play, 0);
  for (int update = 0; update < 10; ++update) player.p_Qx_Alive_U(0, 1);
  EXPECT_EQ(audio.Take(), Calls{});
  EXPECT_EQ(player.Qx_Beat, 0);
}

// ---------------------------------------------------------------------------
// Note player

struct CellCase {
  int track, note, vol;
  Calls calls;
};

TEST_F(TrackerTest, CallOrderOfDrumAndMelodicCells) {
  Give(player.Qx_DrumA[1], "inst/d1-1.wav");
  Give(player.Qx_DrumB[8], "inst/d2-8.wav");
  Give(player.Qx_Instrument[2], "inst/lead1.wav");
  Give(player.Qx_Instrument[4], "inst/bass1.wav");
  // Drum cells send Stop, Play, Pan (kit A at -0.35, kit B at 0.35) and a Volume only when vol is
  // set; melodic cells send Volume, Stop and Rate first and Play last. Vol 13 gives (13 - 1) / 29
  // times the 0.5 master, which is 0.206897. Bass note 1 is 0.5 times chord j's 0.891, which is
  // 0.4455.
  const CellCase cells[] = {
      {0, 13, 30, {"Stop 31", "Play 31 inst/d1-1.wav", "Pan 31 -0.35", "Volume 31 0.5"}},
      {1, 25, 0, {"Stop 30", "Play 30 inst/d2-8.wav", "Pan 30 0.35"}},
      {0, 14, 0, {"Stop 31"}},  // no kit sample for this note
      {1, 13, 0, {"Stop 30"}},  // an empty slot plays nothing
      // Chord letter "j" is current: melodic notes a whole tone down.
      {2, 13, 30, {"Volume 29 0.5", "Stop 29", "Rate 29 0.891", "Play 29 inst/lead1.wav"}},
      {4, 1, 13, {"Volume 27 0.206897", "Stop 27", "Rate 27 0.4455", "Play 27 inst/bass1.wav"}},
      {3, 13, 30, {"Volume 28 0.5", "Stop 28", "Rate 28 0.891"}},
  };
  audio.Take();
  // Only the first letter, "j", is current, which shifts melodic rates by 0.891.
  player.Qx_ChordStructure = "jqq";
  for (const CellCase& cell : cells) {
    SCOPED_TRACE(testing::Message() << "track " << cell.track << " note " << cell.note);
    player.p_Qx_PlayNote(cell.track, cell.note, cell.vol, 0, 0);
    EXPECT_EQ(audio.Take(), cell.calls);
  }
  // Track 0 is marked playing after its hit, but track 3 is not, because no sample was started for
  // it.
  EXPECT_EQ(player.Qx_Channel_Playing[0], 1);
  EXPECT_EQ(player.Qx_Channel_Playing[3], 0);
  // The drum track's rate stays at 1, unlike the chord-shifted rates of the melodic tracks.
  EXPECT_EQ(player.Qx_Pitch[1], 1.0f);
  EXPECT_EQ(player.Qx_Fade[1], 3.9f);  // 4 less the row's own fade step
}

TEST_F(TrackerTest, RowClockPlaysEachTrackFromItsPatternOnItsChannel) {
  Playing();
  Give(player.Qx_DrumB[2], "inst/d3-2.wav");
  Give(player.Qx_Instrument[3], "inst/accompany2.wav");
  // Track 1 at row 0 gets kit B note 15, which resolves to slot 2; track 3 reads pattern 1, so its
  // note 25 is set there.
  SetCell(0, 1, 0, 15, 0);
  SetCell(1, 3, 0, 25, 0);
  player.Qx_Pattern_Use[3] = 1;
  audio.Take();
  player.p_Qx_MusicPlay();
  Calls plays;
  // Only Play and Rate calls are kept, because the Stop, Pan and Volume calls around them are not
  // what this test checks.
  for (const std::string& call : audio.Take()) {
    if (call.rfind("Play", 0) == 0 || call.rfind("Rate", 0) == 0) plays.push_back(call);
  }
  EXPECT_EQ(plays, (Calls{"Play 30 inst/d3-2.wav", "Rate 28 2", "Play 28 inst/accompany2.wav"}));
  // One call plays row 0 of every track, moves the row to 1 and reloads the countdown.
  EXPECT_EQ(player.Qx_Beat, 1);
  EXPECT_EQ(player.Qx_NextBeat, 4);
}

// A muted track still plays only on the first pass (Repeat 1), in rows 56 to 63, when the next
// arrangement switches its mute setting on and that setting unmutes it; each case breaks exactly
// one of these conditions.
TEST_F(TrackerTest, AMutedTrackPlaysNothingUnlessItLeadsIntoTheNextArrangement) {
  Give(player.Qx_Instrument[2], "inst/lead1.wav");
  struct Case {
    int repeat, beat, next_mute_on, next_mute;
    bool plays;
  } cases[] = {
      {1, 56, 1, 0, true}, {1, 63, 1, 0, true},  {1, 55, 1, 0, false},
      {2, 60, 1, 0, false}, {1, 60, 0, 0, false}, {1, 60, 1, 1, false},
  };
  for (const Case& c : cases) {
    player.Qx_Mute[2] = 1;
    player.Qx_Repeat = c.repeat;
    player.Qx_Beat = c.beat;
    player.Qx_NextMuteOn[2] = c.next_mute_on;
    player.Qx_NextMute[2] = c.next_mute;
    audio.Take();
    player.p_Qx_PlayNote(2, 13, 30, 0, 0);
    const Calls calls = audio.Take();
    const bool played = std::find(calls.begin(), calls.end(), "Play 29 inst/lead1.wav") != calls.end();
    EXPECT_EQ(played, c.plays) << "repeat " << c.repeat << " beat " << c.beat;
  }
}

// A volume cell sets the level to (vol - 1) / 29 and sends it times the 0.5 master; 31 cuts to 0
// and 0 keeps the level. On a muted track only the cut has any effect.
TEST_F(TrackerTest, VolumeCellSetsTheLevelTimesTheMasterVolume) {
  struct Case {
    int vol, mute;
    Calls calls;
    float level;
  } cases[] = {
      {30, 0, {"Volume 28 0.5"}, 1.0f},
      {13, 0, {CallLine("Volume", 28, 0.5f * (12.0f / 29.0f))}, 12.0f / 29.0f},
      {1, 0, {"Volume 28 0"}, 0.0f},
      {31, 0, {"Volume 28 0"}, 0.0f},  // the cut
      {0, 0, {}, 0.8f},                // keeps the level
      {30, 1, {}, 0.8f},               // muted: the level stays
      {31, 1, {"Volume 28 0"}, 0.0f},  // a cut on a muted track empties its fade at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vol " << c.vol << " mute " << c.mute);
    player.Qx_Mute[3] = c.mute;
    player.Qx_Vol[3] = 0.8f;
    player.Qx_Fade[3] = 3.0f;
    audio.Take();
    player.p_Qx_PlayNote(3, 0, c.vol, 0, 0);
    EXPECT_EQ(audio.Take(), c.calls);
    EXPECT_FLOAT_EQ(player.Qx_Vol[3], c.level);
  }
}

TEST_F(TrackerTest, ANoteHoldsFourRowsThenFadesToSilenceByTheFifteenth) {
  // A melodic note starts its fade at 1.5, so rows 1 to 4 only count it down and send nothing.
  player.p_Qx_PlayNote(2, 13, 30, 0, 0);
  // Fade counter after each following empty row, from 1.5 in steps of 0.1
  // rounded to single precision; the level is multiplied by it once below 1.
  const float fades[] = {1.4f, 1.3f, 1.2f, 1.1f, 0.99999988f, 0.89999986f};
  float level = 1.0f;
  for (int row = 1; row <= 16; ++row) {
    audio.Take();
    player.p_Qx_PlayNote(2, 0, 0, 0, 0);
    const Calls calls = audio.Take();
    SCOPED_TRACE(row);
    if (row <= 4) {
      EXPECT_FLOAT_EQ(player.Qx_Fade[2], fades[row - 1]);
      EXPECT_EQ(calls, Calls{});  // still at volume 0.5
      continue;
    }
    // From row 5 on, each empty row sends exactly one Volume call.
    ASSERT_EQ(calls.size(), 1u);
    if (row <= 6) {
      EXPECT_FLOAT_EQ(player.Qx_Fade[2], fades[row - 1]);
      level *= fades[row - 1];
      EXPECT_FLOAT_EQ(player.Qx_Vol[2], level);
    }
    // The counter reaches exactly 0 on row 15, and volume 0 is sent then.
    if (row < 15) {
      EXPECT_GT(player.Qx_Fade[2], 0.0f);
    } else {
      EXPECT_EQ(player.Qx_Fade[2], 0.0f);
      EXPECT_EQ(calls[0], "Volume 29 0");
    }
  }
}

// The hit's own row counts as the first, so a total of 31 means thirty empty rows pass with the
// fade at 1 or more before it drops below 1.
TEST_F(TrackerTest, ADrumHitWithoutVolumeRingsThirtyRowsBeforeItFades) {
  player.p_Qx_PlayNote(0, 13, 0, 0, 0);
  int rows = 1;
  while (player.Qx_Fade[0] >= 1.0f) {
    player.p_Qx_PlayNote(0, 0, 0, 0, 0);
    ++rows;
  }
  EXPECT_EQ(rows, 31);
}

TEST_F(TrackerTest, SlidesMoveTheRateWithinTwoOctavesAfterTheRowsNote) {
  struct Case {
    int cmd, k;
    float from, to;
  } cases[] = {
      {1, 18, 1.0f, 1.1f},  {2, 18, 1.0f, 0.9f}, {3, 15, 1.0f, 2.0f}, {4, 15, 1.0f, 0.25f},
      {3, 31, 3.5f, 4.0f}, {1, 31, 3.99f, 4.0f}, {2, 31, 0.3f, 0.25f}, {4, 3, 2.0f, 1.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "command " << c.cmd << " " << c.k << " from " << c.from);
    player.Qx_Pitch[2] = c.from;
    audio.Take();
    player.p_Qx_PlayNote(2, 0, 30, c.cmd, c.k);
    EXPECT_FLOAT_EQ(player.Qx_Pitch[2], c.to);
    // The Rate call comes last, after any other call the row makes.
    EXPECT_EQ(audio.Take().back(), CallLine("Rate", 29, player.Qx_Pitch[2]));
  }
  // With a note on the same row the slide starts from the note's rate.
  player.Qx_ChordStructure = "q";
  // Note 25 gives rate 2 under chord q, and the slide starts from that, not from the 1.8 left by
  // the last case.
  player.p_Qx_PlayNote(2, 25, 30, 4, 15);
  EXPECT_FLOAT_EQ(player.Qx_Pitch[2], 1.0f);
  // Other commands and muted tracks leave the rate alone.
  for (auto [cmd, mute] : {std::pair{5, 0}, std::pair{8, 0}, std::pair{27, 0}, std::pair{3, 1}}) {
    player.Qx_Mute[2] = mute;
    player.Qx_Pitch[2] = 1.5f;
    audio.Take();
    player.p_Qx_PlayNote(2, 0, 0, cmd, 10);
    EXPECT_EQ(player.Qx_Pitch[2], 1.5f);
    for (const std::string& call : audio.Take()) EXPECT_NE(call.rfind("Rate", 0), 0u) << call;
  }
}

TEST_F(TrackerTest, UnknownChordLetterNeverSendsABadRate) {
  Give(player.Qx_Instrument[2], "inst/lead1.wav");
  // '!' is no chord letter, so the chord factor is 0 and the note's rate would be 0; the player
  // stops the channel and sends neither Rate nor Play.
  player.Qx_ChordStructure = "!qq";
  audio.Take();
  player.p_Qx_PlayNote(2, 13, 30, 0, 0);
  // A slide up with step 0 from rate 0 also sends nothing.
  player.p_Qx_PlayNote(2, 0, 0, 1, 0);
  EXPECT_EQ(player.Qx_Chord, 0.0f);
  EXPECT_EQ(player.Qx_Pitch[2], 0.0f);
  // The channel is stopped and stays silent: no rate, no sample.
  EXPECT_EQ(audio.Take(), (Calls{"Volume 29 0.5", "Stop 29"}));
  // A slide down from rate 0 is lifted to the 0.25 floor rather than staying at 0.
  player.p_Qx_PlayNote(2, 0, 0, 2, 9);  // a slide down still lands on a playable rate
  EXPECT_EQ(audio.Take().back(), "Rate 29 0.25");
}

// ---------------------------------------------------------------------------
// Commands that move the row or the pattern

TEST_F(TrackerTest, RowJumpEndsTheCycleAfterThisRow) {
  Playing();
  Give(player.Qx_Instrument[2], "inst/lead1.wav");
  Give(player.Qx_Instrument[4], "inst/bass1.wav");
  player.Qx_Beat = 10;
  // Command 8 on track 1 at row 10 makes tracks 2 and 4 read row 63, the last row, so the cycle
  // ends after this row: the row goes back to 0, the chord structure moves on and Repeat reads 1.
  SetCell(0, 1, 10, 0, 0, 8, 0);
  SetCell(0, 2, 63, 13, 30);
  SetCell(0, 4, 63, 13, 30);
  SetCell(0, 2, 10, 20, 30);  // never reached: track 2 reads row 63
  audio.Take();
  player.p_Qx_MusicPlay();
  const Calls calls = audio.Take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Play 29 inst/lead1.wav"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Play 27 inst/bass1.wav"), calls.end());
  EXPECT_EQ(player.Qx_Pitch[2], 1.0f);
  EXPECT_EQ(player.Qx_Beat, 0);
  EXPECT_EQ(player.Qx_ChordStructure, String("qjj"));  // the cycle end ran
  EXPECT_EQ(player.Qx_Repeat, 1);
}

TEST_F(TrackerTest, PatternStepMovesForwardOnTheSecondPassBackOnTheFirstAndNeverOutOfTheStore) {
  struct Case {
    int repeat, from, k, to;
  } cases[] = {
      {1, 0, 1, 1},    {2, 0, 1, 0},   {2, 1, 2, 0},  {1, 1, 2, 1},
      {2, 0, 2, 0},    // would be pattern -1
      {1, 63, 1, 63},  // would be pattern 64
      {1, 62, 1, 63},
  };
  // Step 1 moves the pattern forward on pass 1, step 2 moves it back on pass 2, and any other
  // pairing leaves it unchanged; a step that would leave patterns 0 to 63 is ignored.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "repeat " << c.repeat << " pattern " << c.from << " step " << c.k);
    Playing();
    player.Qx_Repeat = c.repeat;
    player.Qx_Pattern_Use[2] = c.from;
    // Row 0 of each pattern has its own note, so the rate tells which played.
    for (int p : {0, 1, 62, 63}) SetCell(p, 2, 0, 1 + p % 31, 30);
    // The starting pattern's row 0 is rewritten with the same note plus command 27 and its step.
    SetCell(c.from, 2, 0, 1 + c.from % 31, 30, 27, c.k);
    player.p_Qx_MusicPlay();
    EXPECT_EQ(player.Qx_Pattern_Use[2], c.to);
    // The rate after the row must be the one from the row 0 note of the pattern the command
    // selected.
    EXPECT_EQ(player.Qx_Pitch[2], player.p_GetPitch(1 + c.to % 31));
  }
}

// ---------------------------------------------------------------------------
// Pitch table and chords

TEST(TrackerPitch, NotesKeysAndChords) {
  c_QxPlayer player;
  const struct {
    int note;
    char key;
    float rate;
  } table[] = {{1, 'z', 0.5f},     {2, 's', 0.5295f},  {11, 'j', 0.891f}, {12, 'm', 0.944f}, {13, 'q', 1.0f},
               {14, '2', 1.059f},  {24, 'u', 1.888f},  {25, 'i', 2.0f},   {30, '[', 2.67f},  {31, '=', 2.828f},
               {32, ']', 2.996f}};
  for (const auto& row : table) {
    EXPECT_EQ(player.p_GetPitch(row.note), row.rate) << row.note;
    EXPECT_EQ(player.p_GetPitch_Alpha(row.key), row.rate) << row.key;
  }
  // Notes outside 1 to 32 and unlisted keys, including uppercase and NUL, give rate 0.
  for (int note : {0, 33, -1}) EXPECT_EQ(player.p_GetPitch(note), 0.0f) << note;
  for (int key : {int('Q'), int('a'), int(' '), int('!'), 0}) EXPECT_EQ(player.p_GetPitch_Alpha(key), 0.0f) << key;
  const char* chords[] = {"qqqq", "qqjj", "qqqj", "qqzz", "qqjj"};
  for (int fn = 0; fn < 5; ++fn) EXPECT_EQ(player.p_Qx_GetChord(fn), String(chords[fn])) << fn;
  // Index -1 gives the same chord string as indexes 1 and 4.
  EXPECT_EQ(player.p_Qx_GetChord(-1), String("qqjj"));
}

}  // namespace
