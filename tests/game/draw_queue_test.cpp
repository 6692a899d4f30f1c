// The draw queue: what each drawing call writes into its record, the draw
// state it stamps, the palette, and the 2499-record limit.
#include <gtest/gtest.h>

#include <vector>

#include "game/myapp.h"

namespace {

std::vector<float> RecordOf(const c_MyApp& app, int i) {
  std::vector<float> record;
  for (int slot = 0; slot < c_MyApp::kRecordFloats; ++slot) record.push_back(app.sprt[i * c_MyApp::kRecordFloats + slot]);
  return record;
}

TEST(DrawQueue, EachCallStampsTheDrawStateIntoItsRecord) {
  c_MyApp app;
  app.p_CLS2D(1, 2, 3, 1);
  app.p_SetSize(2, kNotGiven);
  app.p_SetRot(30);
  app.p_SetCol(10, 20, 30, 0.5f);
  app.p_DrawImg(7, 1, 2, 3);
  app.p_Rect(4, 5, 6, 7);
  app.p_Oval(8, 9, 10, 11);
  ASSERT_EQ(app.sprtup, 45);
  // kind, x, y, rotation, scale/size x, y, frame, alpha, -, -, r, g, b, blend, -
  EXPECT_EQ(RecordOf(app, 0), std::vector<float>({7, 1, 2, -30, 2, 2, 3, 0.5f, 0, 0, 10, 20, 30, 0, 0}));
  EXPECT_EQ(RecordOf(app, 1), std::vector<float>({-3717, 4, 5, -30, 6, 7, 0, 0.5f, 0, 0, 10, 20, 30, 0, 0}));
  EXPECT_EQ(RecordOf(app, 2), std::vector<float>({-3716, 8, 9, -30, 10, 11, 0, 0.5f, 0, 0, 10, 20, 30, 0, 0}));
}

TEST(DrawQueue, NotGivenArgumentsKeepWhatTheyWouldSet) {
  c_MyApp app;
  app.p_CLS2D(40, 40, 80, 1);
  app.p_SetCol(1, 2, 3, 0.25f);
  app.p_SetCol(4, 5, 6, kNotGiven);
  EXPECT_EQ(app.Q_A, 0.25f);
  EXPECT_EQ(app.Q_B, 6);
  app.p_SetSize(3, 4);
  EXPECT_EQ(app.Q_Scale_Y, 4);
  app.p_SetSize(2, kNotGiven);
  EXPECT_EQ(app.Q_Scale_X, 2);
  EXPECT_EQ(app.Q_Scale_Y, 2);

  app.p_Rect(0, 0, 1, 1);
  app.p_CLS2D(kNotGiven, 0, 0, 0);  // keeps the clear colour, still resets
  EXPECT_EQ(app.Q_CLS_R, 40);
  EXPECT_EQ(app.Q_CLS_B, 80);
  EXPECT_EQ(app.Q_CLS_A, 1);
  EXPECT_EQ(app.sprtup, 0);
  EXPECT_EQ(app.Q_Scale_X, 1);
  EXPECT_EQ(app.Q_Scale_Y, 1);
  EXPECT_EQ(app.Q_Rot, 0);
  EXPECT_EQ(app.Q_R, 255);
  EXPECT_EQ(app.Q_A, 1);
}

TEST(DrawQueue, InksAreScaledByBrightnessAndClamped) {
  const struct {
    int ink;
    float bright;
    float r, g, b;
  } cases[] = {
      {2, 2.0f, 255, 255, 160}, {9, 1.0f, 100, 100, 100}, {0, 1.0f, 100, 100, 100}, {6, 0.5f, 60, 60, 127.5f},
      {1, -1.0f, 0, 0, 0},      {8, 1.0f, 255, 255, 255}, {4, 0.25f, 20, 63.75f, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "ink " << c.ink << " x " << c.bright);
    c_MyApp app;
    app.p_Alpha(0.3f);
    app.p_Ink(c.ink, c.bright);
    EXPECT_EQ(app.Q_R, c.r);
    EXPECT_EQ(app.Q_G, c.g);
    EXPECT_EQ(app.Q_B, c.b);
    EXPECT_EQ(app.Q_A, 0.3f);  // the alpha stays
  }
}

TEST(DrawQueue, HoldsAtMost2499RecordsAFrame) {
  c_MyApp app;
  app.p_CLS2D(0, 0, 0, 1);
  for (int i = 0; i < 2498; ++i) app.p_Rect(static_cast<float>(i), 0, 1, 1);
  EXPECT_EQ(app.sprtup, 2498 * 15);
  app.p_DrawImg(5, 1, 1, 0);  // the 2499th: the last one that fits
  EXPECT_EQ(app.sprtup, 2499 * 15);
  EXPECT_EQ(app.sprt[2498 * 15], 5);
  app.p_Rect(9, 9, 9, 9);  // the 2500th and later are dropped
  app.p_Oval(9, 9, 9, 9);
  app.p_DrawImg(6, 9, 9, 0);
  EXPECT_EQ(app.sprtup, 2499 * 15);
  for (int slot = 2499 * 15; slot < 37500; ++slot) EXPECT_EQ(app.sprt[slot], 0) << slot;
  app.p_CLS2D(kNotGiven, 0, 0, 0);
  app.p_Rect(1, 1, 1, 1);
  EXPECT_EQ(app.sprtup, 15);
}

}  // namespace
