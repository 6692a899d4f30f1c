// The render device against a recording OpenGL: what gets batched, when the
// batch is drawn, how colours are packed, and how surfaces make, retry and
// rebuild their textures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <tuple>
#include <vector>

#include "native/gxtk_graphics.h"
#include "tests/graphics/fixtures.h"
#include "tests/graphics/recording_gl.h"

namespace {

// The four channels of a packed colour, held as ints so that a failed expectation prints numbers
// rather than characters.
struct Bytes {
  int r, g, b, a;
};

// Reads red from the lowest byte up to alpha in the top byte, the order the packed colours in
// these tests use. For example, 0xFF0000FF, which is opaque red, gives 255, 0, 0, 255.
Bytes BytesOf(std::uint32_t colour) {
  return {int(colour & 255), int((colour >> 8) & 255), int((colour >> 16) & 255), int(colour >> 24)};
}

// Each test starts inside a frame with the identity matrix, opaque white and an empty log, so
// every call and draw it checks comes from its own body. The window is 640 x 480, and every
// flipped row in the scissor and read-back tests is computed from that height.
class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stands for the current context. Tests that set it to 2 make any texture bound under 1 belong
    // to an old context.
    glfwGraphicsSeq = 1;
    device = std::make_unique<gxtkGraphics>();
    device->BeginRender();
    device->SetMatrix(1, 0, 0, 1, 0, 0);
    device->SetColor(255, 255, 255);
    device->SetAlpha(1);
    // Drops the calls the setup made, so counts such as CountCalls("TexEnvi") see only the test's
    // own calls.
    gl.ClearLog();
  }
  void TearDown() override {
    device.reset();
    glfwGraphicsSeq = 0;
  }

  // Index of the first logged call that starts with name, or -1.
  int CallIndex(const std::string& name) const {
    for (size_t i = 0; i < gl.calls.size(); ++i) {
      // rfind from position 0 matches only at the start, so this is a prefix test: "Clear" would
      // also match a "ClearColor ..." line.
      if (gl.calls[i].rfind(name, 0) == 0) return static_cast<int>(i);
    }
    return -1;
  }

  // Declared before the game and the device, so it is built before them and destroyed after them.
  RecordingGL gl;
  HeadlessGame game{640, 480};
  std::unique_ptr<gxtkGraphics> device;
};

TEST_F(RendererTest, FullBatchOfQuadsIsDrawnAsOneIndexedDrawWhenTheNextQuadArrives) {
  // 256 one-pixel quads at x = 0 to 255, which is the batch's capacity.
  for (int i = 0; i < 256; ++i) device->DrawRect(i, 0, 1, 1);
  EXPECT_TRUE(gl.draws.empty()) << "256 quads fill the batch exactly";

  device->DrawRect(256, 0, 1, 1);
  ASSERT_EQ(gl.draws.size(), 1u);
  const RecordingGL::Draw& full = gl.draws[0];
  EXPECT_TRUE(full.indexed);
  EXPECT_EQ(full.mode, GLenum(GL_TRIANGLES));
  // 256 quads at 6 indices each make 1536.
  EXPECT_EQ(full.count, 1536);
  // The last quad's two triangles share the diagonal from corner 0 to 2.
  const float expect[6][2] = {{255, 0}, {256, 0}, {256, 1}, {255, 0}, {256, 1}, {255, 1}};
  for (int i = 0; i < 6; ++i) {
    // Vertices 1530 to 1535 belong to the last quad (255 × 6 = 1530), the one at x = 255, one
    // pixel wide.
    EXPECT_EQ(full.vertices[1530 + i].x, expect[i][0]) << i;
    EXPECT_EQ(full.vertices[1530 + i].y, expect[i][1]) << i;
  }

  // The 257th quad, at x = 256, was left alone in a new batch, and the end of the frame draws it
  // as 6 indices.
  device->EndRender();
  ASSERT_EQ(gl.draws.size(), 2u);
  EXPECT_EQ(gl.draws[1].count, 6);
  EXPECT_EQ(gl.draws[1].vertices[0].x, 256);
}

TEST_F(RendererTest, ChangeOfSurfaceDrawsTheBatchWithItsOwnTextureBound) {
  // Bound before the log is cleared, so texture creation does not show among the checked calls.
  auto a = SurfaceOf(8, 8, 4);
  auto b = SurfaceOf(8, 8, 4);
  a->Bind();
  b->Bind();
  gl.ClearLog();

  device->DrawSurface(a, 0, 0);
  device->DrawSurface(b, 0, 0);
  device->DrawSurface(a, 0, 0);
  device->DrawSurface2(a, 10, 0, 0, 0, 4, 4);  // same surface: same batch
  device->DrawRect(0, 0, 1, 1);               // untextured: a change too
  device->EndRender();

  // Four draws: a, then b, then a with two quads (the whole surface and its 4 x 4 part), then the
  // rectangle.
  ASSERT_EQ(gl.draws.size(), 4u);
  EXPECT_EQ(gl.draws[0].texture, a->Texture());
  EXPECT_EQ(gl.draws[1].texture, b->Texture());
  EXPECT_EQ(gl.draws[2].texture, a->Texture());
  EXPECT_EQ(gl.draws[2].count, 12);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(gl.draws[i].textured) << i;
  EXPECT_FALSE(gl.draws[3].textured) << "texturing is switched off after each textured batch";
  // 3553 is GL_TEXTURE_2D, switched on and off once for each textured batch.
  EXPECT_EQ(gl.CountCalls("Enable 3553"), 3);
  EXPECT_EQ(gl.CountCalls("Disable 3553"), 3);
}

TEST_F(RendererTest, OvalSegmentsFollowTheTransformedRadii) {
  struct Case {
    float w, h, scale;
    int segments;
  } cases[] = {
      {10, 10, 1, 12},        {200, 200, 1, 200},    {202, 202, 1, 200}, {5000, 5000, 1, 1024},
      {0, 0, 1, 12},          {100, 100, 2, 200},    {-40, 20, 1, 28},   {22, 0, 1, 12},
  };
  // The table pins 12 as the fewest segments and 1024 as the most. Scale counts like size: 100 at
  // scale 2 gives what 200 gives at scale 1. A negative width counts by its size: -40 x 20 gives
  // the 28 of 40 x 20 in the next test. Every count is a multiple of four, and 202 lands on 200
  // just as 200 does.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h << " at scale " << c.scale);
    gl.ClearLog();
    device->SetMatrix(c.scale, 0, 0, c.scale, 0, 0);
    device->DrawOval(50, 60, c.w, c.h);
    // Each oval ends its frame alone, so it is one draw whose vertex count is the segment count.
    device->EndRender();
    ASSERT_EQ(gl.draws.size(), 1u);
    EXPECT_EQ(gl.draws[0].mode, GLenum(GL_TRIANGLE_FAN));
    EXPECT_EQ(gl.draws[0].count, c.segments);
  }
}

TEST_F(RendererTest, OvalStartsAtTheRightAndRunsUpwardsAroundItsCentre) {
  // Radii 20 and 10 about the centre 120, 110.
  device->DrawOval(100, 100, 40, 20);  // estimate 30: 28 segments
  device->DrawOval(0, 0, 0, 0);        // a point: 12 vertices at the centre
  device->EndRender();
  ASSERT_EQ(gl.draws.size(), 2u);
  const auto& v = gl.draws[0].vertices;
  ASSERT_EQ(v.size(), 28u);
  // Vertex 0 is the rightmost point: centre x plus radius 20, at the centre's height.
  EXPECT_NEAR(v[0].x, 140, 1e-4);
  EXPECT_NEAR(v[0].y, 110, 1e-4);
  EXPECT_NEAR(v[7].x, 120, 1e-4);  // a quarter turn later: the top
  EXPECT_NEAR(v[7].y, 100, 1e-4);
  // Halfway round, vertex 14 of 28, is the leftmost point at x = 120 - 20.
  EXPECT_NEAR(v[14].x, 100, 1e-4);
  for (const auto& p : gl.draws[1].vertices) {
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
  }
}

TEST_F(RendererTest, OvalsShareABatchOnlyWithTheSameSegmentCount) {
  // Both 10 x 10 ovals take 12 segments. The 200 x 200 oval takes 200 and so starts a batch of its
  // own.
  device->DrawOval(0, 0, 10, 10);
  device->DrawOval(20, 0, 10, 10);
  device->DrawOval(0, 0, 200, 200);
  device->EndRender();
  ASSERT_EQ(gl.draws.size(), 3u);
  // The first two are one batch: two fans over consecutive vertices.
  EXPECT_EQ(gl.draws[0].first, 0);
  EXPECT_EQ(gl.draws[1].first, 12);
  // The second fan's first vertex is its rightmost point: centre 25 plus radius 5.
  EXPECT_EQ(gl.draws[1].vertices[0].x, 30);
  EXPECT_EQ(gl.draws[2].first, 0);
  EXPECT_EQ(gl.draws[2].count, 200);
}

TEST_F(RendererTest, PolygonLengthsChooseThePrimitiveOrNothing) {
  struct Case {
    int values;
    GLenum mode;
    int count;  // 0: nothing drawn
  } cases[] = {
      {1, 0, 0}, {2050, 0, 0}, {2, GL_POINTS, 2}, {4, GL_LINES, 4}, {6, GL_TRIANGLES, 6}, {8, GL_TRIANGLES, 12},
      {10, GL_TRIANGLE_FAN, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.values << " values");
    gl.ClearLog();
    // values counts floats, two per point: 2 values make one point and 10 values make five.
    Array<float> points(c.values);
    for (int i = 0; i < c.values; ++i) points[i] = static_cast<float>(i);
    device->DrawPoly(points);
    device->DrawPoly(points);  // two of them go into one batch
    device->EndRender();
    // 1 value is not a whole point, and 2050 values are 1025 points; both draw nothing.
    if (c.count == 0) {
      EXPECT_TRUE(gl.draws.empty());
      continue;
    }
    ASSERT_FALSE(gl.draws.empty());
    EXPECT_EQ(gl.draws[0].mode, c.mode);
    // Polygons of five or more points are drawn fan by fan from one batch, so the second fan
    // starts at vertex 5, after the first fan's five.
    if (c.mode == GL_TRIANGLE_FAN) {
      ASSERT_EQ(gl.draws.size(), 2u);
      EXPECT_EQ(gl.draws[1].first, 5);
    } else {
      ASSERT_EQ(gl.draws.size(), 1u);
    }
    // Per case: two points give 2, two lines give 4, two triangles give 6, and two four-point
    // polygons give 12, each polygon split into two triangles.
    EXPECT_EQ(gl.draws[0].count, c.count);
  }
}

TEST_F(RendererTest, PointsAndLinesSitOnPixelCentresAfterTheTransform) {
  // Scale 2, then move 10 right: point 1, 1 lands on 12, 2, and the half-pixel shift on each axis
  // puts it at 12.5, 2.5. Point 3, 1 lands on 16.5.
  device->SetMatrix(2, 0, 0, 2, 10, 0);
  device->DrawLine(1, 1, 3, 1);
  device->DrawPoint(1, 1);
  device->EndRender();
  // Lines and points are different primitives, so they make two draws.
  ASSERT_EQ(gl.draws.size(), 2u);
  EXPECT_EQ(gl.draws[0].mode, GLenum(GL_LINES));
  EXPECT_EQ(gl.draws[0].vertices[0].x, 12.5f);
  EXPECT_EQ(gl.draws[0].vertices[0].y, 2.5f);
  EXPECT_EQ(gl.draws[0].vertices[1].x, 16.5f);
  EXPECT_EQ(gl.draws[1].mode, GLenum(GL_POINTS));
  EXPECT_EQ(gl.draws[1].vertices[0].x, 12.5f);
}

TEST_F(RendererTest, ClsDropsWhatIsStillBatched) {
  device->DrawRect(0, 0, 10, 10);
  // 51 / 255 = 0.2 in the logged clear colour. 16384 is GL_COLOR_BUFFER_BIT.
  device->Cls(255, 0, 51);
  device->EndRender();
  // The clear would wipe the rectangle drawn before it, so that rectangle never reaches OpenGL.
  EXPECT_TRUE(gl.draws.empty());
  EXPECT_NE(CallIndex("ClearColor 1 0 0.2 1"), -1);
  EXPECT_NE(CallIndex("Clear 16384"), -1);
}

TEST_F(RendererTest, OpaqueRectangleOverTheWholeWindowClearsToItsColourAndDropsTheBatch) {
  auto sheet = SurfaceOf(8, 8, 4);
  const struct {
    const char* name;
    float r, g, b, alpha;
    int blend;
    bool turned;  // under a quarter turn
    float x, y, w, h;
    bool clears;  // or is drawn as a rectangle
    int clear_r, clear_g, clear_b;  // the bytes it packs to
  } cases[] = {
      {"the title's clear", 0, 0, 80, -1, 0, false, -1, -1, 642, 482, true, 0, 0, 176},
      {"exactly the window", 40, 40, 80, 1, 0, false, 0, 0, 640, 480, true, 40, 40, 80},
      {"translucent", 40, 40, 80, 0.5f, 0, false, -1, -1, 642, 482, false, 0, 0, 0},
      {"additive", 40, 40, 80, 1, 1, false, -1, -1, 642, 482, false, 0, 0, 0},
      {"a pixel short", 40, 40, 80, 1, 0, false, 0, 0, 639, 480, false, 0, 0, 0},
      {"turned", 40, 40, 80, 1, 0, true, -1000, -1000, 3000, 3000, false, 0, 0, 0},
  };
  // The title's clear reaches one pixel past each window edge, and 0, 0, 80 at alpha -1 packs to
  // blue 176, as ColourPacking shows. Only cases that cover the whole 640 x 480 window opaquely,
  // in blend 0 and without a turn, become a clear.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts a fresh frame. The untextured rectangle changes the texture, so the sheet's
    // quad is drawn before the log is cleared. Only the 5 x 5 rectangle is still batched when the
    // case's rectangle arrives.
    device->BeginRender();
    device->SetMatrix(1, 0, 0, 1, 0, 0);
    device->SetColor(255, 255, 255);
    device->SetAlpha(1);
    device->DrawSurface(sheet, 5, 5);
    device->DrawRect(10, 10, 5, 5);
    gl.ClearLog();
    device->SetBlend(c.blend);
    device->SetColor(c.r, c.g, c.b);
    device->SetAlpha(c.alpha);
    // A quarter turn about the origin, moved 640 right. The 3000-pixel square still covers the
    // window after it.
    if (c.turned) device->SetMatrix(0, 1, -1, 0, 640, 0);
    device->DrawRect(c.x, c.y, c.w, c.h);
    device->EndRender();
    if (c.clears) {
      EXPECT_TRUE(gl.draws.empty()) << "what was batched lies under it";
      EXPECT_EQ(gl.CountCalls("Clear 16384"), 1);
      // ClearColor takes the packed bytes divided by 255, not the colour that was set.
      EXPECT_NE(CallIndex(CallLine("ClearColor", c.clear_r / 255.0f, c.clear_g / 255.0f, c.clear_b / 255.0f, 1)),
                -1);
    } else {
      EXPECT_EQ(gl.CountCalls("Clear"), 0);
      ASSERT_FALSE(gl.draws.empty());
      // When the rectangle is drawn, its last vertex carries the colour the device packed from the
      // case's settings.
      EXPECT_EQ(gl.draws.back().vertices.back().colour, device->PackedColour());
    }
  }
}

TEST_F(RendererTest, RectanglesUnderAnOpaqueOneAreDroppedOrCutToTheStripThatShows) {
  struct Box {
    float x0, y0, x1, y1;
  };
  enum Fate { kDropped, kWhole, kCut };
  const struct {
    const char* name;
    Box under, cover;
    float cover_alpha;
    bool turned;  // the cover under a quarter turn
    Fate fate;
    Box cut;  // what is left of the one under, when it is cut
  } cases[] = {
      {"inside", {10, 10, 60, 60}, {5, 5, 65, 65}, 1, false, kDropped, {}},
      {"past the window's edges", {600, -20, 700, 50}, {590, -30, 650, 60}, 1, false, kDropped, {}},
      {"the same edges", {10, 10, 60, 60}, {10, 10, 60, 60}, 1, false, kWhole, {}},
      {"an outline's far side", {-3, -3, 33.5f, 483}, {-3, -3, 27.25f, 483}, 1, false, kCut, {26.25f, -3, 33.5f, 483}},
      {"an outline's near side", {100, 50, 160, 70}, {140.5f, 0, 240, 480}, 1, false, kCut, {100, 50, 141.5f, 70}},
      {"a band's lower part", {0, 400, 640, 480}, {-1, 380, 641, 420}, 1, false, kCut, {0, 419, 640, 480}},
      {"through the middle", {0, 0, 100, 100}, {40, -10, 60, 110}, 1, false, kWhole, {}},
      {"over a corner", {0, 0, 100, 100}, {50, 50, 150, 150}, 1, false, kWhole, {}},
      {"translucent", {10, 10, 60, 60}, {5, 5, 65, 65}, 0.99f, false, kWhole, {}},
      {"turned", {10, 10, 60, 60}, {-100, -100, 100, 100}, 1, true, kWhole, {}},
  };
  // A cut keeps one pixel under the cover's edge. A cover ending at 27.25 leaves the far side from
  // 26.25. A cover starting at 140.5 leaves the near side up to 141.5. A cover ending at row 420
  // leaves rows from 419. Only the visible part counts: the rectangle past the window is dropped
  // because its visible part, 600 to 640 by 0 to 50, lies under the cover.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device->BeginRender();
    device->SetMatrix(1, 0, 0, 1, 0, 0);
    device->SetColor(255, 0, 0);
    device->SetAlpha(1);
    gl.ClearLog();
    // The red rectangle goes first, so it is the one the blue cover may hide.
    device->DrawRect(c.under.x0, c.under.y0, c.under.x1 - c.under.x0, c.under.y1 - c.under.y0);
    device->SetColor(0, 0, 255);
    device->SetAlpha(c.cover_alpha);
    // A quarter turn about the origin maps the cover's box onto itself turned.
    if (c.turned) device->SetMatrix(0, 1, -1, 0, 0, 0);
    device->DrawRect(c.cover.x0, c.cover.y0, c.cover.x1 - c.cover.x0, c.cover.y1 - c.cover.y0);
    device->EndRender();
    // Both rectangles are untextured and under one blend, so they share one draw.
    ASSERT_EQ(gl.draws.size(), 1u);
    const auto& v = gl.draws[0].vertices;  // two triangles a quad: corners 0, 1, 2, 0, 2, 3
    if (c.fate == kDropped) {
      EXPECT_EQ(v.size(), 6u);
      continue;
    }
    ASSERT_EQ(v.size(), 12u);
    // Whether whole or cut, the rectangle underneath comes first in the draw, so its corners are
    // read from vertices 0, 2 and 5.
    const Box left = c.fate == kCut ? c.cut : c.under;
    EXPECT_EQ(v[0].x, left.x0);
    EXPECT_EQ(v[0].y, left.y0);
    EXPECT_EQ(v[2].x, left.x1);
    EXPECT_EQ(v[2].y, left.y1);
    EXPECT_EQ(v[5].x, left.x0);
    EXPECT_EQ(v[5].y, left.y1);
  }
}

TEST_F(RendererTest, BlendFlushesOnlyWhenItsFunctionChangesAndAnyModeButOneIsAlphaBlending) {
  // In sequence from a fresh frame, which starts with alpha blending.
  const struct {
    int blend;
    bool flushes;
    GLenum destination;
  } cases[] = {
      {0, false, GL_ONE_MINUS_SRC_ALPHA}, {1, true, GL_ONE},  {1, false, GL_ONE},
      {2, true, GL_ONE_MINUS_SRC_ALPHA},  {0, false, GL_ONE_MINUS_SRC_ALPHA}, {-1, false, GL_ONE_MINUS_SRC_ALPHA},
      {1, true, GL_ONE},                  {0, true, GL_ONE_MINUS_SRC_ALPHA},
  };
  // Blend 1 is the one additive mode, with destination factor GL_ONE. Modes 0, 2 and -1 all give
  // GL_ONE_MINUS_SRC_ALPHA, so moving between them keeps the batch. Both functions take GL_ONE as
  // the source, which is the 1 in the logged call.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blend);
    gl.ClearLog();
    // A rectangle is batched before each change, so a flush shows up as exactly one draw.
    device->DrawRect(0, 0, 1, 1);
    device->SetBlend(c.blend);
    if (c.flushes) {
      ASSERT_EQ(gl.draws.size(), 1u) << "drawn under the old blend";
      EXPECT_NE(gl.draws[0].blendDestination, c.destination);
      // The new BlendFunc is issued after the old batch has been drawn.
      EXPECT_EQ(gl.calls.back(), "BlendFunc 1 " + std::to_string(c.destination));
    } else {
      EXPECT_TRUE(gl.draws.empty()) << "the same blend function keeps the batch";
      EXPECT_EQ(gl.CountCalls("BlendFunc"), 0);
    }
  }
  gl.ClearLog();
  device->DrawRect(0, 0, 1, 1);
  device->SetBlend(2);
  device->EndRender();
  ASSERT_EQ(gl.draws.size(), 1u);
  EXPECT_EQ(gl.draws[0].count, 6) << "a rectangle stays batched until the frame's end";
  EXPECT_EQ(gl.draws[0].blendDestination, GLenum(GL_ONE_MINUS_SRC_ALPHA));

  // A new frame starts from alpha blending again, whatever the last one left.
  device->SetBlend(1);
  // BeginRender puts alpha blending back, so SetBlend(0) keeps the batch and SetBlend(1) draws it
  // under alpha blending.
  device->BeginRender();
  gl.ClearLog();
  device->DrawRect(0, 0, 1, 1);
  device->SetBlend(0);
  EXPECT_TRUE(gl.draws.empty());
  device->SetBlend(1);
  ASSERT_EQ(gl.draws.size(), 1u);
  EXPECT_EQ(gl.draws[0].blendDestination, GLenum(GL_ONE_MINUS_SRC_ALPHA));
}

// A frame as the game's render pass sends it: every record sets alpha,
// colour, blend and matrix, then draws a sprite from one of three sheets or a
// rectangle; now and then a record is additive, and modes other than 1 are
// alpha blending too. Only a change of texture or of blend function between
// one record and the next may cost a draw.
TEST_F(RendererTest, MixedFrameCostsOneDrawPerChangeOfTextureOrBlend) {
  std::shared_ptr<gxtkSurface> sheets[] = {SurfaceOf(64, 64, 4), SurfaceOf(32, 32, 4), SurfaceOf(128, 64, 4)};
  // Bound first, so each sheet has its texture name before the frame and the log holds only the
  // frame's calls.
  for (auto& sheet : sheets) sheet->Bind();
  gl.ClearLog();

  unsigned seed = 7;
  // Same constants as the benchmark's generator. The low 8 bits are dropped before taking the
  // remainder, so next(4) gives 0 to 3.
  auto next = [&seed](unsigned range) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % range;
  };
  struct Run {
    GLuint texture;  // 0: untextured
    GLenum destination;
    int vertices;
  };
  std::vector<Run> runs;  // what the draws must be, one per run of equal state
  for (int record = 0; record < 400; ++record) {
    // Sheets come in runs, as the game queues a level's tiles, then actors.
    const int kind = record % 50 < 30 ? 0 : static_cast<int>(next(4));  // 3: a rectangle
    // Additive comes from the 1-in-10 draw and also from next(3) landing on 1.
    const int blend = next(10) == 0 ? 1 : static_cast<int>(next(3));  // 0 and 2 are both alpha blending
    const bool additive = blend == 1;
    device->SetAlpha(next(2) ? 1.0f : 0.5f);
    device->SetColor(255, static_cast<float>(next(256)), 255);
    device->SetBlend(blend);
    // Alpha, colour and matrix change on every record, yet
    // ColourAlphaAndMatrixChangesStayInOneBatch shows they cost no draw.
    device->SetMatrix(1, 0, 0, 1, static_cast<float>(next(600)), static_cast<float>(next(440)));
    if (kind == 3) {
      device->DrawRect(0, 0, 30, 8);
    } else {
      device->DrawSurface2(sheets[kind], 0, 0, 0, 0, 16, 16);
    }
    // Each record is one quad of 6 vertices. A texture of 0 marks an untextured run.
    const Run run{kind == 3 ? 0 : sheets[kind]->Texture(), GLenum(additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA), 6};
    // A full batch (256 quads) is the only other reason to draw.
    if (runs.empty() || runs.back().texture != run.texture || runs.back().destination != run.destination ||
        runs.back().vertices == 6 * gxtkGraphics::kMaxQuads) {
      runs.push_back(run);
    } else {
      runs.back().vertices += 6;
    }
  }
  device->EndRender();

  int changes = 0;
  for (size_t i = 1; i < runs.size(); ++i) {
    changes += runs[i].texture != runs[i - 1].texture || runs[i].destination != runs[i - 1].destination;
  }
  // This count ignores full batches, while runs.size() includes them. Both checks therefore hold
  // only if no run in this seed's frame reaches 256 quads.
  EXPECT_EQ(gl.draws.size(), static_cast<size_t>(changes) + 1);
  ASSERT_EQ(gl.draws.size(), runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(i);
    // An untextured draw is read as texture 0, whatever name it records.
    EXPECT_EQ(gl.draws[i].textured ? gl.draws[i].texture : 0u, runs[i].texture);
    EXPECT_EQ(gl.draws[i].blendDestination, runs[i].destination);
    EXPECT_EQ(gl.draws[i].count, runs[i].vertices);
  }
}

TEST_F(RendererTest, ScissorOverTheWholeWindowIsOffAndOtherwiseFlippedToBottomRows) {
  // The rectangle is batched so the test can see the scissor change draw it first.
  device->DrawRect(0, 0, 1, 1);
  device->SetScissor(10, 20, 100, 50);
  EXPECT_EQ(gl.draws.size(), 1u);
  EXPECT_EQ(gl.calls[gl.calls.size() - 2], "Enable 3089");
  // 3089 is GL_SCISSOR_TEST. OpenGL counts rows from the bottom, so 480 - 20 - 50 = 410 is the
  // box's bottom row.
  EXPECT_EQ(gl.calls.back(), "Scissor 10 410 100 50");

  // The whole 640 x 480 window needs no scissor, so the scissor test is switched off.
  device->SetScissor(0, 0, 640, 480);
  EXPECT_EQ(gl.calls.back(), "Disable 3089");
}

TEST_F(RendererTest, ColourAlphaAndMatrixChangesStayInOneBatch) {
  device->DrawRect(0, 0, 1, 1);
  device->SetColor(255, 0, 0);
  device->DrawRect(0, 0, 1, 1);
  device->SetAlpha(0.5f);
  device->DrawRect(0, 0, 1, 1);
  device->SetMatrix(1, 0, 0, 1, 100, 0);
  device->DrawRect(0, 0, 1, 1);
  EXPECT_TRUE(gl.draws.empty());
  device->EndRender();

  ASSERT_EQ(gl.draws.size(), 1u);
  const auto& v = gl.draws[0].vertices;  // quad q starts at index 6q
  // Opaque white first, then opaque red, 0xFF0000FF.
  EXPECT_EQ(v[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(v[6].colour, 0xFF0000FFu);
  // Alpha 0.5 scales red as well as alpha: 255 × 0.5 = 127.5 packs to 0x7F in both bytes, so the
  // colours are premultiplied.
  EXPECT_EQ(v[12].colour, 0x7F00007Fu);
  EXPECT_EQ(v[18].colour, 0x7F00007Fu);
  EXPECT_EQ(v[12].x, 0);
  // The moved matrix applies only to the fourth quad; the third was placed at x = 0.
  EXPECT_EQ(v[18].x, 100);
}

TEST(ColourPacking, PacksWithoutClampingOrMasking) {
  const struct {
    float r, g, b, alpha;
    Bytes expect;
  } cases[] = {
      {255, 255, 255, 1, {255, 255, 255, 255}},
      {255, 255, 255, 0, {0, 0, 0, 0}},
      {255, 128, 0, 0.5f, {127, 64, 0, 127}},
      // Negative alpha wraps into opaque: the title screen's clear relies on it.
      {0, 0, 80, -1, {0, 0, 176, 255}},
      {180, 180, 180, -1, {76, 255, 255, 255}},
      // A channel above 255 spills into the next byte.
      {256, 0, 0, 1, {0, 1, 0, 255}},
  };
  // The expected bytes match channels combined as shifted ints with no mask. Blue -80 leaves 176
  // in its own byte and sets every bit above it, so alpha reads 255 whatever its own value. Red
  // -180 leaves 76 and fills green, blue and alpha. Red 256 carries 1 into green. The cases 128 ×
  // 0.5 = 64 and 255 × 0.5 = 127.5 show that fractions are dropped.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.r << ", " << c.g << ", " << c.b << " alpha " << c.alpha);
    const Bytes got = BytesOf(PackColour(c.r, c.g, c.b, c.alpha));
    EXPECT_EQ(got.r, c.expect.r);
    EXPECT_EQ(got.g, c.expect.g);
    EXPECT_EQ(got.b, c.expect.b);
    EXPECT_EQ(got.a, c.expect.a);
  }
}

TEST_F(RendererTest, ReadPixelsFlushesAndPutsTheTopRowFirst) {
  // The fake framebuffer answers each pixel with row × 1000 + column, with OpenGL rows counted
  // from the bottom.
  gl.readPixel = [](int column, int row) { return row * 1000 + column; };
  device->DrawRect(0, 0, 1, 1);
  Array<int> pixels(8);
  // Reads a 3 x 2 box from window column 5, row 10, into the array from index 1 with a pitch of 4.
  // 480 - 10 - 2 = 468 is the box's bottom OpenGL row.
  device->ReadPixels(pixels, 5, 10, 3, 2, 1, 4);
  EXPECT_EQ(gl.draws.size(), 1u);
  EXPECT_EQ(gl.calls.back(), "ReadPixels 5 468 3 2");
  // Window row 10 is OpenGL row 469.
  EXPECT_EQ(pixels[0], 0);
  EXPECT_EQ(pixels[1], 469005);
  EXPECT_EQ(pixels[3], 469007);
  // Indices 1 to 3 hold the top window row and 5 to 7 the row below it. Indices 0 and 4 lie
  // outside both rows and keep their 0.
  EXPECT_EQ(pixels[4], 0);
  EXPECT_EQ(pixels[5], 468005);
  EXPECT_EQ(pixels[7], 468007);
}

// ---------------------------------------------------------------------------
// Surfaces

TEST_F(RendererTest, TextureTakesThePictureSizeAndItsScales) {
  // 1 / 100 and 1 / 50 turn a pixel into a texture coordinate when the texture is exactly the
  // picture's size.
  auto surface = SurfaceOf(100, 50, 4);
  surface->Bind();
  ASSERT_EQ(gl.texImages.size(), 1u);
  EXPECT_EQ(gl.texImages[0].width, 100);
  EXPECT_EQ(gl.texImages[0].height, 50);
  EXPECT_FLOAT_EQ(surface->UScale(), 0.01f);
  EXPECT_FLOAT_EQ(surface->VScale(), 0.02f);
  ASSERT_EQ(gl.uploads.size(), 1u);
  EXPECT_EQ(gl.uploads[0].pixels, surface->Data()) << "the kept pixels are what is uploaded";
  // 10240 is GL_TEXTURE_MAG_FILTER and 9728 is GL_NEAREST.
  EXPECT_NE(CallIndex("TexParameteri 10240 9728"), -1) << "nearest filtering";
}

TEST_F(RendererTest, RefusedTextureSizeIsRetriedAtPowersOfTwo) {
  // Makes the fake refuse any texture whose sides are not powers of two.
  gl.refuseNonPow2 = true;
  auto surface = SurfaceOf(100, 50, 4);
  surface->Bind();
  // The refused attempt and then the retry: 100 and 50 go up to 128 and 64, and the scales follow
  // the texture rather than the picture.
  ASSERT_EQ(gl.texImages.size(), 2u);
  EXPECT_EQ(gl.texImages[1].width, 128);
  EXPECT_EQ(gl.texImages[1].height, 64);
  EXPECT_FLOAT_EQ(surface->UScale(), 1.0f / 128);
  EXPECT_FLOAT_EQ(surface->VScale(), 1.0f / 64);
  ASSERT_EQ(gl.uploads.size(), 1u);
  EXPECT_EQ(gl.uploads[0].width, 100) << "the picture fills the top-left corner";
}

TEST_F(RendererTest, StaleErrorsDoNotCauseARetry) {
  // These errors are already queued before Bind. The surface still keeps its first texture, 1 /
  // 100 wide per pixel.
  gl.errors = {GL_INVALID_ENUM, GL_INVALID_OPERATION};
  auto surface = SurfaceOf(100, 50, 4);
  surface->Bind();
  ASSERT_EQ(gl.texImages.size(), 1u);
  EXPECT_FLOAT_EQ(surface->UScale(), 0.01f);
}

TEST(SurfacePixels, AreKeptPremultipliedByAlpha) {
  const struct {
    int depth;
    unsigned char in[4], out[4];
  } cases[] = {
      {4, {200, 100, 50, 128}, {100, 50, 25, 128}},
      {4, {255, 255, 255, 0}, {0, 0, 0, 0}},
      {2, {200, 128}, {100, 128}},
      {3, {200, 100, 50}, {200, 100, 50}},
      {1, {200}, {200}},
  };
  // Alpha scales the colour bytes: 200 × 128 / 255 gives 100, 100 gives 50 and 50 gives 25. Depth
  // 2 is one colour byte plus alpha. Depths 3 and 1 carry no alpha and keep their bytes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    auto surface = SurfaceOf(1, 1, c.depth, c.in);
    for (int i = 0; i < c.depth; ++i) EXPECT_EQ(surface->Data()[i], c.out[i]) << "byte " << i;
  }
}

TEST_F(RendererTest, NewContextRebuildsTexturesOnlyForSurfacesDrawnAgain) {
  const unsigned char pixel[4] = {10, 20, 30, 255};
  auto drawn = SurfaceOf(1, 1, 4, pixel);
  auto idle = SurfaceOf(1, 1, 4, pixel);
  // Both surfaces get textures under context 1.
  drawn->Bind();
  idle->Bind();
  const GLuint old_name = drawn->Texture();
  const GLuint idle_name = idle->Texture();

  glfwGraphicsSeq = 2;  // the window and its context were re-created
  gl.ClearLog();
  // Only the surface drawn under context 2 gets a new texture, built from its kept pixels. idle
  // keeps its old name until it is drawn.
  device->BeginRender();
  device->DrawSurface(drawn, 0, 0);
  device->EndRender();

  ASSERT_EQ(gl.texImages.size(), 1u);
  EXPECT_NE(drawn->Texture(), old_name);
  EXPECT_EQ(gl.draws.at(0).texture, drawn->Texture());
  ASSERT_EQ(gl.uploads.size(), 1u);
  EXPECT_EQ(gl.uploads[0].pixels, drawn->Data());
  EXPECT_EQ(idle->Texture(), idle_name);
  EXPECT_TRUE(gl.deleted.empty()) << "old textures went away with their context";

  // Discarding an old context's texture deletes nothing; a second call is a no-op.
  idle->Discard();
  idle->Discard();
  EXPECT_TRUE(gl.deleted.empty());
  // Discard also releases the kept pixels.
  EXPECT_EQ(idle->Data(), nullptr);
  drawn->Discard();
  drawn->Discard();
  // A texture made under the current context is deleted, and only once.
  EXPECT_EQ(gl.deleted, std::vector<GLuint>{drawn->Texture()});
}

TEST_F(RendererTest, SurfaceDroppedByTheGameLivesUntilItsBatchIsDrawn) {
  auto surface = SurfaceOf(4, 4, 4);
  surface->Bind();
  const GLuint name = surface->Texture();
  std::weak_ptr<gxtkSurface> watch = surface;
  device->DrawSurface(surface, 0, 0);
  surface.reset();  // the game replaced the image on reload
  // The pending batch still holds the surface.
  EXPECT_FALSE(watch.expired());

  // The untextured rectangle draws the batch, and only then does the last reference go and the
  // texture get deleted.
  device->DrawRect(0, 0, 1, 1);
  ASSERT_EQ(gl.draws.size(), 1u);
  EXPECT_EQ(gl.draws[0].texture, name);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(gl.deleted, std::vector<GLuint>{name});
}

TEST_F(RendererTest, WrittenPixelsArePremultipliedAndBadRectanglesRefused) {
  // A 4 x 4 RGBA surface, transparent at first, as p[3] shows.
  auto surface = device->CreateSurface(4, 4);
  ASSERT_NE(surface, nullptr);
  Array<int> source(5);
  // Read as ARGB: alpha 0x80, red 0xFF, green 0x80, blue 0x40. It is written premultiplied as 128,
  // 64, 32 with alpha 128.
  for (int i = 0; i < 5; ++i) source[i] = static_cast<int>(0x80FF8040u);
  gl.ClearLog();

  // A 2 x 2 box at 1, 1, reading the source from index 1 with pitch 2: indices 1 and 2, then 3 and
  // 4, all inside the 5 entries.
  device->WritePixels2(surface, source, 1, 1, 2, 2, 1, 2);
  const unsigned char* p = surface->Data();
  ASSERT_NE(p, nullptr);
  // Row 1, column 1 of a surface 4 pixels wide, at 4 bytes per pixel.
  const unsigned char* written = p + (1 * 4 + 1) * 4;
  EXPECT_EQ(written[0], 128);
  EXPECT_EQ(written[1], 64);
  EXPECT_EQ(written[2], 32);
  EXPECT_EQ(written[3], 128);
  EXPECT_EQ(p[3], 0) << "pixels never written stay transparent";
  EXPECT_EQ(gl.uploads.size(), 2u) << "narrower than the surface: one upload per row";

  const std::vector<unsigned char> before(p, p + 64);
  const struct {
    int x, y, w, h, offset, pitch;
  } refused[] = {
      {3, 0, 2, 1, 0, 2},  {-1, 0, 1, 1, 0, 1}, {0, 3, 1, 2, 0, 1},  {0, 0, 4, 2, 0, 4},
      {0, 0, 1, 1, -1, 1}, {0, 0, 2, 2, 0, -1}, {0, 0, 2, 2, 4, 2},
  };
  // Each refused box either leaves the surface (3 + 2 > 4, x = -1, 3 + 2 rows > 4) or leaves the
  // source (row 1 at pitch 4 reads index 7 of 5, offset -1, pitch -1, offset 4 + 2 + 1 = 7). None
  // of them changes a byte.
  for (const auto& r : refused) {
    device->WritePixels2(surface, source, r.x, r.y, r.w, r.h, r.offset, r.pitch);
  }
  EXPECT_EQ(std::vector<unsigned char>(p, p + 64), before);

  auto rgb = SurfaceOf(2, 2, 3);
  device->WritePixels2(rgb, source, 0, 0, 1, 1, 0, 1);
  EXPECT_EQ(rgb->Data()[0], 0) << "only RGBA surfaces are written";
}

// A picture loaded from a file is decoded, premultiplied and uploaded at
// once; then only the file's bytes are kept, and a new context's texture is
// decoded from them again.
TEST_F(RendererTest, LoadSurfaceUploadsThePictureAndKeepsOnlyItsFile) {
  TempFolder folder;
  ASSERT_TRUE(WritePng(folder.File("two.png"), 2, 1, {{200, 100, 50, 128}, {1, 2, 3, 255}}));
  const std::vector<unsigned char> premultiplied = {100, 50, 25, 128, 1, 2, 3, 255};

  auto surface = device->LoadSurface(String::FromUtf8(folder.File("two.png")));
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->Width(), 2);
  EXPECT_EQ(surface->Depth(), 4);
  EXPECT_EQ(gl.texImages.size(), 1u) << "the texture exists at once";
  ASSERT_EQ(gl.uploads.size(), 1u);
  // 200, 100, 50 at alpha 128 premultiply to 100, 50, 25; the opaque pixel is unchanged.
  EXPECT_EQ(gl.uploads[0].bytes, premultiplied);
  EXPECT_EQ(surface->Data(), nullptr) << "the pixels are in the texture";

  std::filesystem::remove(folder.File("two.png"));  // no file is read again
  glfwGraphicsSeq = 2;
  // With the file gone and a new context, the bytes kept from the file are decoded again into the
  // new texture.
  surface->Bind();
  ASSERT_EQ(gl.uploads.size(), 2u);
  EXPECT_EQ(gl.uploads[1].texture, surface->Texture());
  EXPECT_EQ(gl.uploads[1].bytes, premultiplied);
  EXPECT_EQ(surface->Data(), nullptr);

  // A missing file gives no surface and makes no texture, so the count stays at the 2 above.
  EXPECT_EQ(device->LoadSurface(String::FromUtf8(folder.File("missing.png"))), nullptr);
  EXPECT_EQ(gl.texImages.size(), 2u);
}

// Writing into a loaded picture writes over the picture, which the surface
// keeps from then on.
TEST_F(RendererTest, PixelsWrittenIntoALoadedPictureGoOverIt) {
  TempFolder folder;
  ASSERT_TRUE(WritePng(folder.File("two.png"), 2, 1, {{200, 100, 50, 128}, {1, 2, 3, 255}}));
  auto surface = device->LoadSurface(String::FromUtf8(folder.File("two.png")));
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->Data(), nullptr);

  Array<int> white(1);
  white[0] = static_cast<int>(0xFFFFFFFFu);
  // White goes over the second pixel only; the first keeps its premultiplied bytes.
  device->WritePixels2(surface, white, 1, 0, 1, 1, 0, 1);
  const unsigned char* p = surface->Data();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::vector<unsigned char>(p, p + 8), (std::vector<unsigned char>{100, 50, 25, 128, 255, 255, 255, 255}));

  glfwGraphicsSeq = 2;
  // The new context's texture is built from the written pixels, not from the file.
  surface->Bind();
  EXPECT_EQ(gl.uploads.back().bytes, (std::vector<unsigned char>{100, 50, 25, 128, 255, 255, 255, 255}));
  EXPECT_NE(surface->Data(), nullptr) << "kept: the file no longer holds this picture";
}

// A 256 x 256 picture, opaque but for a transparent 160 x 160 hole in the
// middle.
std::shared_ptr<gxtkSurface> FrameWithAHole() {
  // Every byte is 255, which is opaque white.
  std::vector<unsigned char> pixels(256 * 256 * 4, 255);
  // Rows and columns 48 to 207: 160 pixels, centred in 256.
  for (int y = 48; y < 208; ++y) {
    for (int x = 48; x < 208; ++x) std::fill_n(&pixels[(y * 256 + x) * 4], 4, 0);
  }
  return SurfaceOf(256, 256, 4, pixels.data());
}

// Whether window pixel x, y (top-left origin) lies in a draw's scissor.
bool InScissor(const RecordingGL::Draw& draw, int x, int y, int height) {
  // Scissors use OpenGL rows counted from the bottom, so window row y is row height - 1 - y there.
  const GLint* s = draw.scissor;
  return x >= s[0] && x < s[0] + s[2] && height - 1 - y >= s[1] && height - 1 - y < s[1] + s[3];
}

TEST_F(RendererTest, LargePictureIsDrawnWholeUnderScissorsWhereItHoldsPaint) {
  auto picture = FrameWithAHole();
  picture->Bind();
  gl.ClearLog();
  device->DrawRect(0, 0, 5, 5);
  device->SetMatrix(2, 0, 0, 2, 60, 10);  // 512 x 512 pixels at 60, 10
  device->DrawSurface(picture, 0, 0);
  device->SetMatrix(1, 0, 0, 1, 0, 0);
  device->DrawRect(0, 0, 5, 5);
  device->EndRender();

  // One draw for the rectangle before, at least two parts, and one draw for the rectangle after.
  ASSERT_GE(gl.draws.size(), 4u);
  EXPECT_FALSE(gl.draws.front().textured) << "what was batched before is drawn first";
  EXPECT_FALSE(gl.draws.back().scissored) << "the scissor is off again after the picture";
  const std::vector<RecordingGL::Draw> parts(gl.draws.begin() + 1, gl.draws.end() - 1);
  bool some_unblended = false;
  for (const RecordingGL::Draw& part : parts) {
    EXPECT_TRUE(part.textured);
    EXPECT_TRUE(part.scissored);
    EXPECT_EQ(part.textureMode, GL_REPLACE) << "in opaque white";
    ASSERT_EQ(part.vertices.size(), 6u) << "the whole quad";
    // Every part draws the whole quad, from 60, 10 to 60 + 512, 10 + 512; the scissor alone limits
    // what shows.
    EXPECT_EQ(part.vertices[0].x, 60);
    EXPECT_EQ(part.vertices[0].y, 10);
    EXPECT_EQ(part.vertices[2].x, 572);
    EXPECT_EQ(part.vertices[2].y, 522);
    some_unblended = some_unblended || !part.blended;
  }
  EXPECT_TRUE(some_unblended) << "the opaque frame round the hole";
  // Pixels that show the frame are drawn by exactly one part; those in the
  // middle of the hole by none.
  for (const auto& [x, y, inside] : {std::tuple{61, 11, true}, std::tuple{571, 479, true}, std::tuple{316, 100, true},
                                     std::tuple{316, 266, false}, std::tuple{260, 200, false}}) {
    // In window pixels the hole spans 156 to 475 across and 106 to 425 down (60 + 2 × 48 and 10 +
    // 2 × 48, 320 wide). Points 61, 11 and 571, 479 lie in the frame near its corners, 316, 100
    // lies just above the hole, and the last two lie inside it.
    int drawn_by = 0;
    for (const RecordingGL::Draw& part : parts) drawn_by += InScissor(part, x, y, 480);
    EXPECT_EQ(drawn_by, inside ? 1 : 0) << x << ", " << y;
  }
}

TEST_F(RendererTest, PictureIsBlendedWhereItsColourIsNotOpaqueAndDrawnAsItIsWhereTurnedOrSmall) {
  auto picture = FrameWithAHole();
  picture->Bind();
  const struct {
    const char* name;
    float alpha;
    int blend;
    float turn;  // radians
    float scale;
    bool in_parts;
  } cases[] = {{"translucent", 0.5f, 0, 0, 2, true},
               {"additive", 1, 1, 0, 2, true},
               {"turned", 1, 0, 0.1f, 2, false},
               {"small", 1, 0, 0, 0.5f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device->BeginRender();
    device->SetAlpha(c.alpha);
    device->SetBlend(c.blend);
    gl.ClearLog();
    // A turn by c.turn, scaled by c.scale, then moved to 60, 10.
    const float cs = std::cos(c.turn) * c.scale, sn = std::sin(c.turn) * c.scale;
    device->SetMatrix(cs, sn, -sn, cs, 60, 10);
    device->DrawSurface(picture, 0, 0);
    device->EndRender();
    // Translucent and additive drawing stays in scissored parts, all blended. A turn of 0.1
    // radians or a scale of one half draws the picture as a single quad.
    ASSERT_EQ(gl.draws.size() > 1, c.in_parts) << gl.draws.size() << " draws";
    for (const RecordingGL::Draw& draw : gl.draws) {
      EXPECT_TRUE(draw.blended);
      EXPECT_EQ(draw.scissored, c.in_parts);
      // Opaque white replaces; alpha 0.5 modulates.
      EXPECT_EQ(draw.textureMode, c.alpha == 1 ? GL_REPLACE : GL_MODULATE);
    }
  }
  device->SetAlpha(1);
  device->SetBlend(0);
}

TEST_F(RendererTest, PartsOfAPictureStayInsideTheScissorInForce) {
  auto picture = FrameWithAHole();
  picture->Bind();
  // In OpenGL rows this box runs from 480 - 50 - 300 = 130 up to 430.
  device->SetScissor(100, 50, 400, 300);
  gl.ClearLog();
  device->SetMatrix(2, 0, 0, 2, 60, 10);
  device->DrawSurface(picture, 0, 0);
  device->SetMatrix(1, 0, 0, 1, 0, 0);
  device->DrawRect(0, 0, 5, 5);
  device->EndRender();

  ASSERT_GE(gl.draws.size(), 3u);
  for (size_t i = 0; i + 1 < gl.draws.size(); ++i) {
    const GLint* s = gl.draws[i].scissor;
    // Each part's scissor lies inside the module's: columns 100 to 500 and OpenGL rows 130 to 430.
    EXPECT_TRUE(s[0] >= 100 && s[0] + s[2] <= 500 && s[1] >= 480 - 350 && s[1] + s[3] <= 480 - 50) << i;
  }
  // The rectangle after the picture is drawn under the module's scissor again, not under the last
  // part's.
  const RecordingGL::Draw& after = gl.draws.back();
  EXPECT_TRUE(after.scissored);
  EXPECT_EQ(std::vector<GLint>(after.scissor, after.scissor + 4), (std::vector<GLint>{100, 130, 400, 300}))
      << "the module's scissor again";
}

TEST_F(RendererTest, PicturesInOpaqueWhiteReplaceAndTintedOnesMultiply) {
  auto sheet = SurfaceOf(8, 8, 4);
  sheet->Bind();
  gl.ClearLog();
  // Draws in order: white sheet, rectangle, red and white sheet together, rectangle, white sheet.
  device->DrawSurface(sheet, 0, 0);
  device->DrawRect(0, 0, 1, 1);
  device->SetColor(255, 0, 0);
  device->DrawSurface(sheet, 0, 0);
  device->SetColor(255, 255, 255);
  device->DrawSurface(sheet, 10, 0);  // one tinted quad tints the whole batch
  device->DrawRect(0, 0, 1, 1);
  device->DrawSurface(sheet, 20, 0);
  device->EndRender();

  ASSERT_EQ(gl.draws.size(), 5u);
  EXPECT_EQ(gl.draws[0].textureMode, GL_REPLACE);
  // The one red quad makes its whole two-quad batch multiply.
  EXPECT_EQ(gl.draws[2].textureMode, GL_MODULATE);
  EXPECT_EQ(gl.draws[2].count, 12);
  EXPECT_EQ(gl.draws[4].textureMode, GL_REPLACE);
  // Three mode settings, one for each textured draw, in the order replace, multiply, replace.
  EXPECT_EQ(gl.CountCalls("TexEnvi"), 3) << "set only when it changes";
}

}  // namespace
