// The render pass: the scale from the virtual screen to the window, the
// clear, and how each kind of record is replayed.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "tests/support/game_harness.h"

namespace {

TEST(RenderPass, ScalesTheVirtualScreenToFillTheWindow) {
  const struct {
    int width, height;
    float scale, visible_w, visible_h;
    int orientation;
  } cases[] = {
      {640, 480, 1, 640, 480, 1},
      {1920, 1080, 3, 640, 360, 1},
      {480, 640, 4.0f / 3, 360, 480, 0},
      {1280, 960, 2, 640, 480, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    GameHarness game({c.width, c.height});
    game.Boot();
    EXPECT_FLOAT_EQ(game.app().scaleX, c.scale);
    EXPECT_FLOAT_EQ(game.app().scaleY, c.scale);
    EXPECT_FLOAT_EQ(bb_QLV_jscrw, c.visible_w);
    EXPECT_FLOAT_EQ(bb_QLV_jscrh, c.visible_h);
    EXPECT_EQ(game.app().Orientation, c.orientation);
  }
}

// Every height from 200 to 2200 at three landscape widths, and portrait
// windows: the side whose ratio decides the scale shows exactly 640 or 480
// (both at 4:3), however the float division rounds; the other side is the
// float division it always was.
TEST(RenderPass, TheSideThatDecidesTheScaleShowsExactlyTheVirtualSize) {
  std::vector<std::pair<int, int>> sizes;
  for (int width : {640, 1280, 1920}) {
    for (int height = 200; height <= 2200; ++height) sizes.push_back({width, height});
  }
  for (int height : {512, 1024, 1536, 2048}) {
    for (int width = 200; width < height; width += 3) sizes.push_back({width, height});
  }
  GameHarness game;
  game.Boot();
  int not_exact = 0;
  for (const auto& [width, height] : sizes) {
    game.Resize(width, height);
    game.Render();
    const float by_width = width / 640.0f, by_height = height / 480.0f;
    float visible_w = 640, visible_h = 480;
    if (by_height > by_width) visible_w = width / by_height;
    if (by_width > by_height) visible_h = height / by_width;
    if (bb_QLV_jscrw != visible_w || bb_QLV_jscrh != visible_h) {
      if (++not_exact <= 5) {
        ADD_FAILURE() << width << " x " << height << " shows " << bb_QLV_jscrw << " x " << bb_QLV_jscrh
                      << ", not " << visible_w << " x " << visible_h;
      }
    }
  }
  EXPECT_EQ(not_exact, 0) << "of " << sizes.size() << " window sizes";
}

TEST(RenderPass, ClearsWithARectangleWhoseAlphaIsPackedUnclamped) {
  const struct {
    float r, g, b, a;
    std::uint8_t out_r, out_g, out_b, out_a;
  } cases[] = {
      {0, 0, 80, -1, 0, 0, 176, 255},       // the title menu's clear
      {180, 180, 180, -1, 76, 255, 255, 255},  // the quit screen's
      {40, 40, 80, 1, 40, 40, 80, 255},     // the loading screen's
      {0, 0, 0, 1, 0, 0, 0, 255},           // the game's
  };
  GameHarness::Options options;
  options.real_renderer = true;
  GameHarness game(options);
  game.Boot();
  game.RunUntilLoaded();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r << ", " << c.g << ", " << c.b << " alpha " << c.a);
    game.app().p_CLS2D(c.r, c.g, c.b, c.a);
    game.gl().ClearLog();
    game.Render();
    ASSERT_EQ(game.gl().draws.size(), 1u);  // the clear alone
    const auto& vertices = game.gl().draws[0].vertices;
    ASSERT_FALSE(vertices.empty());
    const std::uint32_t colour = vertices[0].colour;
    EXPECT_EQ(colour & 255, c.out_r);
    EXPECT_EQ((colour >> 8) & 255, c.out_g);
    EXPECT_EQ((colour >> 16) & 255, c.out_b);
    EXPECT_EQ(colour >> 24, c.out_a);
    float left = 1e9f, right = -1e9f;
    for (const auto& v : vertices) left = std::min(left, v.x), right = std::max(right, v.x);
    EXPECT_EQ(left, -1);
    EXPECT_EQ(right, 641);
  }
}

TEST(RenderPass, ReplaysEachKindOfRecordScaledToTheWindow) {
  GameHarness game({1280, 720});  // scale 2, pictures at 4 times the pixels
  game.Boot();
  game.RunUntilLoaded();
  c_MyApp& app = game.app();
  app.p_CLS2D(0, 0, 0, 1);
  app.p_SetCol(10, 20, 30, 0.5f);
  app.p_Rect(10, 20, 30, 40);
  app.p_Oval(100, 100, 8, 4);
  app.p_ResetDraw();
  app.p_DrawImg(93, 100, 50, 0);
  app.sprt[app.sprtup - 15 + 13] = 3;  // this one additive
  // No drawing call queues a line; the replay still knows one.
  app.p_Rect(0, 0, 0, 0);
  app.sprt[app.sprtup - 15] = kDrawLine;
  app.sprt[app.sprtup - 15 + 1] = 1;
  app.sprt[app.sprtup - 15 + 2] = 2;
  app.sprt[app.sprtup - 15 + 4] = 3;
  app.sprt[app.sprtup - 15 + 5] = 4;
  game.device().calls.clear();
  game.Render();
  const std::vector<std::string> expected = {
      "BeginRender", "SetColor 255 255 255", "SetAlpha 1", "SetBlend 0", "SetScissor 0 0 1280 720",
      "Cls 0 0 0",  // the music's render hook
      "SetColor 0 0 0", "SetAlpha 1", "SetMatrix 1 0 0 1 0 0", "DrawRect -1 -1 1282 722",
      "SetColor 255 255 255", "SetAlpha 1",
      "SetAlpha 0.5", "SetColor 10 20 30", "SetBlend 0", "DrawRect 20 40 60 80",
      "SetAlpha 0.5", "SetColor 10 20 30", "SetBlend 0", "DrawOval 184 192 32 16",
      "SetAlpha 1", "SetColor 255 255 255", "SetBlend 0", "SetBlend 1",
      // The logo's 1024-pixel picture at half size, its middle on (200, 100).
      "SetMatrix 0.5 0 0 0.5 -56 -156", "DrawSurface 0 0",
      "SetAlpha 1", "SetColor 255 255 255", "SetBlend 0", "SetMatrix 1 0 0 1 0 0", "DrawLine 2 4 6 8",
      "EndRender"};
  EXPECT_EQ(game.device().calls, expected);
}

TEST(RenderPass, SkipsRecordsOfKindsOutsideTheImageTable) {
  GameHarness game;
  game.Boot();
  game.RunUntilLoaded();
  c_MyApp& app = game.app();
  app.p_CLS2D(0, 0, 0, 1);
  for (int kind : {100, 5000, 85, -2, -3714, -3718}) app.p_DrawImg(kind, 10, 10, 0);
  app.p_DrawImg(93, 10, 10, 0);
  game.device().calls.clear();
  game.device().drawn_surfaces.clear();
  game.Render();
  EXPECT_EQ(game.device().Count("DrawRect"), 1);  // the clear
  EXPECT_EQ(game.device().drawn_surfaces, std::vector<const gxtkSurface*>({app.img[93]->surface.get()}));
}

TEST(RenderPass, AWindowWithoutPixelsIsNeitherDrawnNorMeasured) {
  GameHarness game;
  game.Boot();
  game.RunUntilLoaded();
  game.Resize(0, 0);  // minimised
  game.device().calls.clear();
  game.Render();
  EXPECT_TRUE(game.device().calls.empty());
  game.MoveMouse(100, 100);
  game.Update();
  EXPECT_EQ(game.app().scaleX, 1);
  EXPECT_EQ(game.app().mx, 100);
  game.Resize(640, 480);  // restored: the same size, nothing to reload
  game.Render();
  EXPECT_EQ(game.app().Q_Loader, 0);
}

TEST(RenderPass, PointerWaitsForTheFirstMeasuredFrame) {
  GameHarness game;
  game.Resize(0, 0);  // starts minimised: no frame has a scale yet
  game.Boot();
  EXPECT_EQ(game.app().scaleX, 0);
  game.MoveMouse(320, 240);
  game.MouseButton(true);
  game.Update();
  c_MyApp& app = game.app();
  EXPECT_EQ(app.mx, 0);
  EXPECT_EQ(app.my, 0);
  EXPECT_EQ(app.td[0], 1);  // the press is known, its place is not
  EXPECT_EQ(app.tx[0], kNotGiven);
  EXPECT_EQ(app.p_MouseIn(-1, -1, 1000, 1000), 0);
  game.Resize(640, 480);
  game.Render();
  game.Update();
  EXPECT_EQ(app.mx, 320);
  EXPECT_EQ(app.tx[0], 320);
}

}  // namespace
