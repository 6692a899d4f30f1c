// The gameplay frame's own parts: the layout of the play field, the death
// flash, the running score, and particle bursts.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/gameplay/fixture.h"

TEST(Frame, FieldLayoutFitsTheVisibleScreen) {
  const struct {
    int width, height;
    int cx, cy;
    float fz;
  } cases[] = {
      {640, 480, 62, 24, 1.04f},  // the whole virtual screen
      {480, 480, 14, 32, 480.0f / 16 / 33},  // narrower: smaller, centred, lowered to 32 at most
  };
  for (const auto& c : cases) {
    FixtureGame game;
    game.harness.Resize(c.width, c.height);
    game.harness.Render();
    game.Load(Room().Put(3, 22, "S"));
    c_MyApp& app = game.app();
    EXPECT_EQ(app.cx, c.cx) << c.width;
    EXPECT_EQ(app.cy, c.cy) << c.width;
    // The hero is drawn at 16 zoom units a cell, half a cell up.
    EXPECT_NEAR(app.pdx, c.cx + 16 * c.fz * 3, 1e-3) << c.width;
    EXPECT_NEAR(app.pdy, c.cy + 16 * c.fz * 22 - 8 * c.fz, 1e-3) << c.width;
  }
}

TEST(Frame, DeathFlashesWhiteForFourFrames) {
  FixtureGame game;
  game.Load(Room());
  c_MyApp& app = game.app();
  app.Air = 1;
  game.Step();
  std::vector<float> alphas;
  for (int frame = 0; frame < 5; ++frame) {
    game.Step();
    float alpha = 0;
    for (int i = 0; i < game.harness.QueuedRecords(); ++i) {
      const std::vector<float> r = game.harness.Record(i);
      if (r[0] == kDrawRect && r[1] == -1 && r[4] == bb_QLV_jscrw + 2 && r[10] == 255 && r[11] == 255 && r[12] == 255) {
        alpha = r[7];
      }
    }
    alphas.push_back(alpha);
  }
  const std::vector<float> expected = {0.6f, 0.45f, 0.3f, 0.15f, 0};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-5) << "frame " << i;
}

TEST(Frame, ShownScoreRunsAfterTheScore) {
  FixtureGame game;
  game.Load(Room());
  c_MyApp& app = game.app();
  app.ShowScore = 0;
  app.Score = 100;
  std::vector<int> shown;
  for (int i = 0; i < 30 && (shown.empty() || shown.back() != 100); ++i) {
    game.Step();
    shown.push_back(app.ShowScore);
  }
  // A sixth of the gap a frame, truncated, and the last few at once.
  EXPECT_EQ(shown, (std::vector<int>{16, 30, 41, 50, 58, 65, 70, 75, 79, 82, 85, 87, 89, 90, 91, 92, 93, 94, 100}));
}

TEST(Frame, BurstTakesOnlyTheFreeSlots) {
  FixtureGame game;
  game.Load(Room());
  c_MyApp& app = game.app();
  for (int slot = 1; slot <= 190; ++slot) app.Part[slot * 10] = 3;
  app.p_Poof(100, 100, 5, 16);
  EXPECT_EQ(LiveParticles(app), 200);
  // Highest free slot first.
  EXPECT_EQ(app.Part[200 * 10], 5);
  EXPECT_EQ(app.Part[200 * 10 + 1], 100);
  EXPECT_EQ(app.Part[200 * 10 + 6], 1.0f);
}
