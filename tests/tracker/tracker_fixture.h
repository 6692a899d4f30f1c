// A tracker as the game sets it up (32 channels; 4 kits, 3 leads, 3
// accompaniments, 4 basses) on a recording audio device.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/tracker/qx_player.h"
#include "tests/tracker/recording_audio.h"

class TrackerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bb_audio_SetAudioDevice(&audio);
    player.p_Qx_Init(32, 4, 3, 3, 4);
  }
  void TearDown() override { bb_audio_SetAudioDevice(nullptr); }

  // Writes the four used columns of one cell.
  void SetCell(int p, int x, int r, int note, int vol, int cmd = 0, int k = 0) {
    const int values[] = {note, vol, cmd, k};
    for (int c = 0; c < 4; ++c) player.Qx_Data[c_QxPlayer::Cell(p, x, r, c)] = values[c];
  }

  // Playing and loaded, on the first pass of an arrangement, with
  // the next row due at the next update.
  void Playing(int tempo = 4) {
    player.QxE_Play = 2;
    player.Qx_Loader = 0;
    player.Qx_Tempo = tempo;
    player.Qx_NextBeat = 0;
    player.Qx_Beat = 0;
    player.Qx_Repeat = 2;
    player.Qx_ChordStructure = "qqjj";
    for (int x = 0; x < 5; ++x) player.Qx_Channel[x] = 31 - x;
  }

  // Fills a sample slot the way the loader does.
  static void Give(std::unique_ptr<c_Sound>& slot, const char* file) { slot.reset(bb_audio_LoadSound(file)); }

  RecordingAudio audio;  // outlives the player's samples
  c_QxPlayer player;
};
