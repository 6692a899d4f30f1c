// The tracker object as the game creates and initialises it.
#include <gtest/gtest.h>

#include "game/tracker/qx_player.h"

namespace {

// The object must come out of creation with no song loaded and playback off: the 262145-entry
// pattern store all zero, nine slots in each drum kit and eight each for instruments and fades,
// and no drum sample in kit A.
TEST(TrackerObject, StartsIdleWithItsDefaultsAndFixedArrays) {
  c_QxPlayer player;
  EXPECT_EQ(player.m_new(), &player);
  EXPECT_TRUE(player.Qx_Filename.Empty());
  EXPECT_EQ(player.Qx_Tempo, 95);
  EXPECT_EQ(player.Qx_Bars, 5);
  EXPECT_EQ(player.Qx_Loader, 0);
  EXPECT_EQ(player.QxE_Play, 0);
  EXPECT_EQ(player.Qx_Volume, 0.5f);
  EXPECT_EQ(player.Qx_Data.Length(), 262145);
  EXPECT_EQ(player.Qx_DrumA.Length(), 9);
  EXPECT_EQ(player.Qx_DrumB.Length(), 9);
  EXPECT_EQ(player.Qx_Instrument.Length(), 8);
  EXPECT_EQ(player.Qx_Fade.Length(), 8);
  for (int v : player.Qx_Data) ASSERT_EQ(v, 0);
  for (const auto& sound : player.Qx_DrumA) EXPECT_EQ(sound, nullptr);
}

TEST(TrackerObject, InitGivesChannelsAndInstrumentCounts) {
  c_QxPlayer player;
  // Init returns 0 and keeps the channel count; the four counts after it fill slots 1 to 4 of the
  // instruments-available table, so slot 0 and slots 5 to 7 stay 0.
  EXPECT_EQ(player.p_Qx_Init(32, 4, 3, 3, 4), 0);
  EXPECT_EQ(player.Qx_HaveChannels, 32);
  const int expected[] = {0, 4, 3, 3, 4, 0, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(player.Qx_Instruments_Available[i], expected[i]) << i;
}

}  // namespace
