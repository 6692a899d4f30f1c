// A test fixture whose audio device is a loopback device the test renders
// itself, in a game with no window. Nothing here needs a sound card, so
// OpenAL is kept away from one.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "modules/tarn/audio.h"
#include "tests/audio/loopback_audio.h"
#include "tests/audio/sound_fixtures.h"

class LoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kNoCard);
    fixtures::Game();
    ASSERT_TRUE(loopback.audio().HasContext());
    bb_audio_SetAudioDevice(&loopback.audio());
  }
  void TearDown() override { bb_audio_SetAudioDevice(nullptr); }

  LoopbackAudio loopback;

 private:
  // Set before any test opens a device.
  static inline const bool kNoCard = [] { return setenv("ALSOFT_DRIVERS", "null", 1) == 0; }();
};
