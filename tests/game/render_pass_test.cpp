// The render pass: the scale from the virtual screen to the window, the
// clear, and how each kind of record is replayed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/graphics/call_line.h"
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
  // Every one of these packs to an opaque colour, so the rectangle over the
  // whole window reaches OpenGL as a clear to that colour.
  const struct {
    float r, g, b, a;
    std::uint8_t out_r, out_g, out_b;
  } cases[] = {
      {0, 0, 80, -1, 0, 0, 176},       // the title menu's clear
      {180, 180, 180, -1, 76, 255, 255},  // the quit screen's
      {40, 40, 80, 1, 40, 40, 80},     // the loading screen's
      {0, 0, 0, 1, 0, 0, 0},           // the game's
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
    EXPECT_TRUE(game.gl().draws.empty());
    std::vector<std::string> clears;
    for (const std::string& call : game.gl().calls) {
      if (call.rfind("ClearColor", 0) == 0) clears.push_back(call);
    }
    ASSERT_EQ(clears.size(), 2u);  // the music's black, then the game's own
    EXPECT_EQ(clears[1], CallLine("ClearColor", c.out_r / 255.0f, c.out_g / 255.0f, c.out_b / 255.0f, 1));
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

// Pictures of one sheet are drawn together, out of queue order, where that
// moves no picture over or under another: at 640 x 480 the tile sheets'
// frames (slots 2 and 3) cover 16 x 16 around their point, the enemies'
// (slot 4) 32 x 32.
TEST(RenderPass, DrawsPicturesOfOneSheetTogetherWhereNothingLiesBetween) {
  struct Picture {
    int slot;  // or kDrawRect for a 20 x 20 rectangle
    float x, y, rotation;
  };
  const struct {
    const char* name;
    std::vector<Picture> queued;
    std::vector<int> drawn;  // the slots, in the order drawn
  } cases[] = {
      {"apart", {{2, 10, 10, 0}, {3, 60, 10, 0}, {2, 110, 10, 0}, {3, 160, 10, 0}}, {2, 2, 3, 3}},
      {"touching the one between", {{2, 10, 10, 0}, {3, 60, 10, 0}, {2, 70, 10, 0}}, {2, 3, 2}},
      {"an enemy reaching over", {{2, 10, 10, 0}, {4, 50, 10, 0}, {2, 70, 10, 0}}, {2, 4, 2}},
      {"turned", {{2, 10, 10, 0}, {3, 60, 10, 0}, {2, 78, 10, 45}}, {2, 3, 2}},
      {"a rectangle over it", {{2, 10, 10, 0}, {kDrawRect, 100, 0, 0}, {2, 110, 10, 0}}, {2, kDrawRect, 2}},
      {"a rectangle elsewhere", {{2, 10, 10, 0}, {kDrawRect, 100, 100, 0}, {2, 110, 10, 0}}, {2, 2, kDrawRect}},
  };
  GameHarness game;
  game.Boot();
  game.RunUntilLoaded();
  c_MyApp& app = game.app();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app.p_CLS2D(0, 0, 0, 1);
    for (const Picture& p : c.queued) {
      app.p_SetRot(p.rotation);
      if (p.slot == kDrawRect) {
        app.p_Rect(p.x, p.y, 20, 20);
      } else {
        app.p_DrawImg(p.slot, p.x, p.y, 0);
      }
    }
    game.device().calls.clear();
    game.device().drawn_surfaces.clear();
    game.Render();
    std::vector<int> drawn;
    size_t picture = 0;
    for (const std::string& call : game.device().calls) {
      if (call.rfind("DrawRect", 0) == 0 && call != "DrawRect -1 -1 642 482") drawn.push_back(kDrawRect);
      if (call.rfind("DrawSurface", 0) != 0) continue;
      const gxtkSurface* surface = game.device().drawn_surfaces[picture++];
      for (int slot : {2, 3, 4}) {
        if (app.img[slot]->surface.get() == surface) drawn.push_back(slot);
      }
    }
    EXPECT_EQ(drawn, c.drawn);
  }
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
