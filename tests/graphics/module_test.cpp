// The graphics module against a recording device: the render phase, the
// state reset of each frame, the matrix and its stack, and read-back checks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "modules/tarn/app.h"
#include "modules/tarn/graphics.h"
#include "tests/graphics/recording_device.h"
#include "tests/graphics/recording_gl.h"

namespace {

// The message every call made outside a frame is expected to die with.
constexpr char kPhaseError[] = "Rendering operations can only be performed inside OnRender";

class GraphicsModuleTest : public RecordingGraphicsTest {
 protected:
  void SetUp() override {
    RecordingGraphicsTest::SetUp();
    // A 640 x 480 device size, which shows up as the full-window scissor that each frame's reset
    // sends.
    bb_app__devWidth = 640;
    bb_app__devHeight = 480;
  }
  std::vector<std::string> Calls() const { return device.calls; }
};

// Each call must fail both before any frame and after a frame has ended. The recorded lines from
// the Begin and End calls in between must hold no line starting with "Draw", which shows no
// refused call reached the device.
TEST_F(GraphicsModuleTest, DrawingOutsideTheRenderPhaseIsFatal) {
  const std::pair<const char*, std::function<void()>> calls[] = {
      {"Cls", [] { bb_graphics_Cls(0, 0, 0); }},
      {"DrawRect", [] { bb_graphics_DrawRect(0, 0, 1, 1); }},
      {"DrawLine", [] { bb_graphics_DrawLine(0, 0, 1, 1); }},
      {"DrawEllipse", [] { bb_graphics_DrawEllipse(0, 0, 1, 1); }},
      {"ReadPixels", [] { bb_graphics_ReadPixels(Array<int>(1), 0, 0, 1, 1, 0, 0); }},
  };
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FatalErrorOf(call), kPhaseError) << "before the first frame";
    bb_graphics_BeginRender();
    bb_graphics_EndRender();
    EXPECT_EQ(FatalErrorOf(call), kPhaseError) << "after a frame ended";
  }
  for (const std::string& c : device.calls) EXPECT_EQ(c.rfind("Draw", 0), std::string::npos) << c;
}

// Outside a frame the state calls send nothing to the device, yet each value is still kept in the
// context.
TEST_F(GraphicsModuleTest, StateSetOutsideTheRenderPhaseIsOnlyRecorded) {
  bb_graphics_SetColor(1, 2, 3);
  bb_graphics_SetAlpha(0.5f);
  bb_graphics_SetBlend(1);
  bb_graphics_SetScissor(1, 2, 3, 4);
  bb_graphics_Translate(5, 6);
  EXPECT_TRUE(device.calls.empty());
  EXPECT_EQ(context->color_b, 3);
  EXPECT_EQ(context->alpha, 0.5f);
  EXPECT_EQ(context->blend, 1);
  EXPECT_EQ(context->scissor_height, 4);
  EXPECT_EQ(context->ty, 6);
}

// A colour and a pushed, translated matrix left over from one frame do not survive into the next.
// BeginRender resends white, alpha 1, blend 0 and the full-device scissor in that order, empties
// the matrix stack and marks the matrix dirty so the next draw sends it.
TEST_F(GraphicsModuleTest, EveryFrameStartsFromACleanState) {
  Begin();
  bb_graphics_SetColor(1, 2, 3);
  bb_graphics_PushMatrix();
  bb_graphics_Translate(5, 6);
  bb_graphics_EndRender();

  device.calls.clear();
  bb_graphics_BeginRender();
  const std::vector<std::string> expect = {"SetColor 255 255 255", "SetAlpha 1", "SetBlend 0", "SetScissor 0 0 640 480"};
  EXPECT_EQ(device.calls, expect);
  EXPECT_EQ(context->matrixSp, 0);
  EXPECT_EQ(context->tformed, 0);
  EXPECT_EQ(context->matDirty, 1);
}

// A new transform acts on the point before the old one. The point (1, 1) is scaled to (2, 2) and
// then moved by (10, 0), giving (12, 2).
TEST_F(GraphicsModuleTest, TransformsComposeWithTheGivenOneAppliedFirst) {
  bb_graphics_Translate(10, 0);
  bb_graphics_Scale(2, 2);
  const c_GraphicsContext& m = *context;
  EXPECT_EQ(m.ix * 1 + m.jx * 1 + m.tx, 12);
  EXPECT_EQ(m.iy * 1 + m.jy * 1 + m.ty, 2);

  // After a reset to identity, a 90-degree turn gives iy -1 and jx 1 and marks the context as
  // transformed.
  bb_graphics_SetMatrix(1, 0, 0, 1, 0, 0);
  bb_graphics_Rotate(90);
  // The single-precision angle's cosine is tiny but not 0.
  EXPECT_NE(m.ix, 0);
  EXPECT_LT(std::fabs(m.ix), 1e-7);
  EXPECT_EQ(m.iy, -1);
  EXPECT_EQ(m.jx, 1);
  EXPECT_EQ(m.tformed, 1);
}

// The first draw sends the matrix left dirty by the frame's start, and the second draw finds
// nothing to send.
TEST_F(GraphicsModuleTest, MatrixReachesTheDeviceOnlyWhenADrawingCallFindsItChanged) {
  Begin();
  bb_graphics_DrawLine(0, 0, 1, 1);
  bb_graphics_DrawLine(0, 0, 1, 1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SetMatrix 1 0 0 1 0 0", "DrawLine 0 0 1 1", "DrawLine 0 0 1 1"}));

  device.calls.clear();
  bb_graphics_Translate(3, 4);
  bb_graphics_Cls(0, 0, 0);
  EXPECT_EQ(Calls(), std::vector<std::string>{"Cls 0 0 0"}) << "Cls does not send the matrix";

  device.calls.clear();
  // SetMatrix marks the matrix dirty even when it is the identity and tformed stays 0, so the next
  // draw sends it.
  bb_graphics_SetMatrix(1, 0, 0, 1, 0, 0);  // identity again, still sent
  EXPECT_EQ(context->tformed, 0);
  bb_graphics_DrawEllipse(100, 100, 20, 10);
  // The ellipse goes out as its bounding box: 100 - 20, 100 - 10, 2 x 20, 2 x 10.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SetMatrix 1 0 0 1 0 0", "DrawOval 80 90 40 20"}));
}

// 192 floats hold 32 pushes at 6 apiece, and the 33rd push doubles the stack to 384. Each pop
// undoes one translation of 1, so after the pop at depth d, tx is d - 1.
TEST_F(GraphicsModuleTest, MatrixStackGrowsPastItsFirstSizeAndRestoresInReverse) {
  for (int depth = 1; depth <= 33; ++depth) {
    bb_graphics_PushMatrix();
    bb_graphics_Translate(1, 0);
    EXPECT_EQ(context->matrixStack.Length(), depth <= 32 ? 192 : 384) << depth;
  }
  for (int depth = 33; depth >= 1; --depth) {
    bb_graphics_PopMatrix();
    EXPECT_EQ(context->tx, depth - 1);
  }
  EXPECT_EQ(context->matrixSp, 0);
}

// Popping an empty stack, or passing a 5-float array where 6 are read, stops with the array index
// error.
TEST_F(GraphicsModuleTest, MatrixMisuseStopsWithAnIndexError) {
  EXPECT_EQ(FatalErrorOf([] { bb_graphics_PopMatrix(); }), "Array index out of range");
  EXPECT_EQ(FatalErrorOf([] { bb_graphics_SetMatrix2(Array<float>(5)); }), "Array index out of range");
  EXPECT_EQ(FatalErrorOf([] { bb_graphics_Transform2(Array<float>(5)); }), "Array index out of range");
}

// The device gets the values cut toward zero (2.5 to 2, -3.2 to -3), while the context keeps the
// floats.
TEST_F(GraphicsModuleTest, ScissorIsPassedOnTruncated) {
  Begin();
  bb_graphics_SetScissor(1.9f, 2.5f, 10.7f, -3.2f);
  EXPECT_EQ(Calls(), std::vector<std::string>{"SetScissor 1 2 10 -3"});
  EXPECT_EQ(context->scissor_x, 1.9f);
}

// A read of the whole window into an array of exactly 640 x 480 passes, and a pitch of 0 is sent
// as the width.
TEST_F(GraphicsModuleTest, ReadPixelsChecksTheWindowAndTheArray) {
  Begin();
  const int full = 640 * 480;
  bb_graphics_ReadPixels(Array<int>(full), 0, 0, 640, 480, 0, 0);
  EXPECT_EQ(Calls(), std::vector<std::string>{"ReadPixels 0 0 640 480 0 640"}) << "pitch 0 means the width";

  // The rectangle cases cover running one pixel past the right or bottom edge, a negative x, and a
  // negative width or height. The array cases cover being one element short, an offset of 1 that
  // needs 101 of 100, a negative offset and a negative pitch. None of them may reach the device.
  const struct {
    int length, x, y, w, h, offset, pitch;
    const char* error;
  } bad[] = {
      {full, 1, 0, 640, 480, 0, 0, "Invalid pixel rectangle"},
      {full, 0, 1, 640, 480, 0, 0, "Invalid pixel rectangle"},
      {full, -1, 0, 10, 10, 0, 0, "Invalid pixel rectangle"},
      {full, 10, 10, -5, 2, 0, 10, "Invalid pixel rectangle"},
      {full, 10, 10, 5, -2, 0, 10, "Invalid pixel rectangle"},
      {full - 1, 0, 0, 640, 480, 0, 0, "Invalid array rectangle"},
      {100, 0, 0, 10, 10, 1, 0, "Invalid array rectangle"},
      {100, 0, 0, 10, 10, -1, 0, "Invalid array rectangle"},
      {100, 0, 0, 10, 2, 0, -10, "Invalid array rectangle"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(::testing::Message() << b.x << ", " << b.y << " " << b.w << " x " << b.h << " into " << b.length
                                      << " from " << b.offset << " pitch " << b.pitch);
    device.calls.clear();
    EXPECT_EQ(FatalErrorOf([&] { bb_graphics_ReadPixels(Array<int>(b.length), b.x, b.y, b.w, b.h, b.offset, b.pitch); }),
              b.error);
    EXPECT_TRUE(device.calls.empty());
  }
}

// ---------------------------------------------------------------------------
// The delegate's render

class DrawingApp : public c_App {
 public:
  int p_OnRender() override {
    ++renders;
    bb_graphics_DrawRect(1, 2, 3, 4);
    return 0;
  }
  int renders = 0;
};

// The delegate wraps the app's render in BeginRender and EndRender. The frame reset's scissor uses
// the game's 800 x 600, not the 640 x 480 set up for the module, and no render device is left set
// afterwards.
TEST_F(GraphicsModuleTest, DelegateRendersInsideAFrameAndSkipsAMinimisedWindow) {
  HeadlessGame game(800, 600);
  DrawingApp app;
  c_GameDelegate delegate;
  delegate._graphics = &device;
  bb_app__game = &game;
  bb_app__app = &app;

  delegate.RenderGame();
  EXPECT_EQ(app.renders, 1);
  ASSERT_FALSE(device.calls.empty());
  EXPECT_EQ(device.calls.front(), "BeginRender");
  EXPECT_EQ(device.calls[4], "SetScissor 0 0 800 600") << "the size cached for this frame";
  EXPECT_EQ(device.calls[device.calls.size() - 2], "DrawRect 1 2 3 4");
  EXPECT_EQ(device.calls.back(), "EndRender");
  EXPECT_EQ(bb_graphics_renderDevice, nullptr);

  // At a size of 0 x 0 the delegate neither calls the app's render nor records anything.
  game.SetSize(0, 0);
  device.calls.clear();
  delegate.RenderGame();
  EXPECT_EQ(app.renders, 1);
  EXPECT_TRUE(device.calls.empty());

  // The globals point at objects local to this test, so they are cleared before those objects go.
  bb_app__app = nullptr;
  bb_app__game = nullptr;
}

}  // namespace
