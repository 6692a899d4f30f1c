// Images: cutting a surface into frames, padding, handles and the full-frame
// path, drawing frames through the module, the loaders and the default font.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "modules/tarn/graphics.h"
#include "modules/tarn/image.h"
#include "tests/graphics/fixtures.h"
#include "tests/graphics/recording_device.h"
#include "tests/graphics/recording_gl.h"

namespace {

// Each test gets its own temporary folder, made the game's data directory, so the loaders find
// bare file names like "sheet.png" there.
class ImageTest : public RecordingGraphicsTest {
 protected:
  void SetUp() override {
    RecordingGraphicsTest::SetUp();
    // The refusal lines below are expected to begin with this path, which shows the loaders
    // resolve names against dataDir.
    game.dataDir = data.path();
  }

  // An image cut from a blank w x h surface.
  static std::shared_ptr<c_Image> Grid(int w, int h, int fw, int fh, int count, int flags = 0) {
    // Cuts from the surface's top-left corner, with the last four arguments bounding the cutting
    // rectangle to the whole w x h surface.
    auto image = std::make_shared<c_Image>();
    image->m_new()->p_Init2(SurfaceOf(w, h, 4), 0, 0, fw, fh, count, flags, nullptr, 0, 0, w, h);
    return image;
  }
  static std::shared_ptr<c_Image> Row(int w, int h, int count, int flags = 0) {
    auto image = std::make_shared<c_Image>();
    // Cuts count frames in one strip across the surface; a 960-pixel strip of 96 frames gives
    // cells of 10 pixels.
    image->m_new()->p_Init(SurfaceOf(w, h, 4), count, flags);
    return image;
  }

  TempFolder data;
  HeadlessGame game{640, 480};
};

// Frames run left to right and then wrap a row down. Four 16-pixel frames fill the 64-pixel width,
// so frame 4 starts again at x 0 with y 16.
TEST_F(ImageTest, SheetIsCutRowAfterRowFromAPictureFile) {
  ASSERT_TRUE(WritePng(data.File("sheet.png"), 64, 32, std::vector<Rgba>(64 * 32, Rgba{1, 2, 3, 255})));
  std::shared_ptr<c_Image> image = bb_graphics_LoadImage2("sheet.png", 16, 16, 8, 0);
  ASSERT_NE(image, nullptr);
  const int expect[8][2] = {{0, 0}, {16, 0}, {32, 0}, {48, 0}, {0, 16}, {16, 16}, {32, 16}, {48, 16}};
  ASSERT_EQ(image->frames.Length(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(image->frames[i].x, expect[i][0]) << i;
    EXPECT_EQ(image->frames[i].y, expect[i][1]) << i;
  }
  // The image's width is one frame's width, not the sheet's.
  EXPECT_EQ(image->width, 16);

  // A missing file gives null from both loaders rather than a fatal error.
  EXPECT_EQ(bb_graphics_LoadImage2("missing.png", 16, 16, 8, 0), nullptr);
  EXPECT_EQ(bb_graphics_LoadImage("missing.png", 1, 0), nullptr);
}

// The start (20, 0) is taken inside the rectangle at (10, 5). Frame 0 lands at 10 + 20 = 30. The
// next frame would end at 20 + 16 + 16 = 52, past the rectangle's width of 48, so frame 1 wraps to
// the rectangle's left (x 10) one frame lower (y 5 + 16 = 21). Frame 2 follows it at 10 + 16 = 26.
TEST_F(ImageTest, LaterRowsStartAtTheLeftOfTheRectangle) {
  auto image = std::make_shared<c_Image>();
  image->p_Init2(SurfaceOf(100, 100, 4), 20, 0, 16, 16, 3, 0, nullptr, 10, 5, 48, 32);
  EXPECT_EQ(image->frames[0].x, 30);
  EXPECT_EQ(image->frames[1].x, 10);
  EXPECT_EQ(image->frames[1].y, 21);
  EXPECT_EQ(image->frames[2].x, 26);
}

// Nine 16 x 16 frames need a ninth cell where 64 x 32 holds only eight. A frame 80 wide or 40 tall
// is larger than the surface itself. Initialising twice, by either method, is refused.
TEST_F(ImageTest, FrameCuttingErrors) {
  EXPECT_EQ(FatalErrorOf([] { Grid(64, 32, 16, 16, 9); }), "Image frame outside surface");
  EXPECT_EQ(FatalErrorOf([] { Grid(64, 32, 80, 16, 1); }), "Image frame outside surface");
  EXPECT_EQ(FatalErrorOf([] { Grid(64, 32, 16, 40, 1); }), "Image frame outside surface");
  EXPECT_EQ(FatalErrorOf([] { Row(64, 32, 2)->p_Init(SurfaceOf(8, 8, 4), 1, 0); }), "Image already initialized");
  EXPECT_EQ(FatalErrorOf([] { Grid(64, 32, 16, 16, 1)->p_Init2(SurfaceOf(8, 8, 4), 0, 0, 8, 8, 1, 0, nullptr, 0, 0, 8, 8); }),
            "Image already initialized");
}

TEST_F(ImageTest, DrawingAFrameOutsideTheImageIsFatal) {
  std::shared_ptr<c_Image> empty = Row(64, 16, 0);  // no division by zero
  EXPECT_EQ(empty->frames.Length(), 0);
  EXPECT_EQ(empty->width, 0);
  std::shared_ptr<c_Image> two = Row(64, 16, 2);
  Begin();
  // Every bad index is rejected before the device is touched: frame 0 of an empty image, and 2 or
  // -1 on a two-frame image.
  EXPECT_EQ(FatalErrorOf([&] { bb_graphics_DrawImage(empty, 0, 0, 0); }), "Invalid image frame");
  EXPECT_EQ(FatalErrorOf([&] { bb_graphics_DrawImage2(empty, 0, 0, 0, 1, 1, 0); }), "Invalid image frame");
  EXPECT_EQ(FatalErrorOf([&] { bb_graphics_DrawImage(two, 0, 0, 2); }), "Invalid image frame");
  EXPECT_EQ(FatalErrorOf([&] { bb_graphics_DrawImage(two, 0, 0, -1); }), "Invalid image frame");
  EXPECT_TRUE(device.calls.empty());
  // Once the frame has ended, even a valid frame fails, with the render-phase message instead.
  bb_graphics_EndRender();
  EXPECT_EQ(FatalErrorOf([&] { bb_graphics_DrawImage(two, 0, 0, 0); }),
            "Rendering operations can only be performed inside OnRender");
}

// Each padding flag shaves one pixel off both sides on its axis. On 16-pixel cells that leaves 14,
// and frame 1 moves from x 16 to 17 (or from y 0 to 1). MidHandle puts the handle at half the
// padded size (14 / 2 = 7). Without MidHandle the handle stays at (0, 0).
TEST_F(ImageTest, PaddingShavesTheBorderAndMidHandleUsesThePaddedSize) {
  const struct {
    int flags;
    int width, height, x1, y1;
    float tx, ty;
  } cases[] = {
      {c_Image::MidHandle, 16, 16, 16, 0, 8, 8},
      {c_Image::MidHandle | c_Image::XPadding, 14, 16, 17, 0, 7, 8},
      {c_Image::MidHandle | c_Image::YPadding, 16, 14, 16, 1, 8, 7},
      {c_Image::XPadding | c_Image::YPadding, 14, 14, 17, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    std::shared_ptr<c_Image> image = Grid(32, 16, 16, 16, 2, c.flags);
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    EXPECT_EQ(image->frames[1].x, c.x1);
    EXPECT_EQ(image->frames[1].y, c.y1);
    EXPECT_EQ(image->tx, c.tx);
    EXPECT_EQ(image->ty, c.ty);
    // MidHandle is used up during cutting and is not kept among the image's flags.
    EXPECT_EQ(image->flags & c_Image::MidHandle, 0);
  }
  // An odd width is not rounded: 15 / 2 gives a handle at 7.5.
  EXPECT_EQ(Grid(15, 16, 15, 16, 1, c_Image::MidHandle)->tx, 7.5f);
}

// FullFrame is set only for a single frame with no padding whose size is the whole surface.
TEST_F(ImageTest, OnlyOneUnpaddedFrameCoveringTheSurfaceIsAFullFrame) {
  EXPECT_TRUE(Row(32, 32, 1)->flags & c_Image::FullFrame);
  EXPECT_TRUE(Grid(32, 32, 32, 32, 1)->flags & c_Image::FullFrame);
  EXPECT_FALSE(Row(32, 32, 1, c_Image::XPadding)->flags & c_Image::FullFrame);
  EXPECT_FALSE(Row(32, 32, 2)->flags & c_Image::FullFrame);
  EXPECT_FALSE(Grid(32, 32, 16, 32, 1)->flags & c_Image::FullFrame);

  std::shared_ptr<c_Image> full = Row(32, 32, 1, c_Image::MidHandle);
  std::shared_ptr<c_Image> strip = Row(960, 16, 96, c_Image::XPadding);
  Begin();
  bb_graphics_DrawImage(full, 50, 60, 0);
  bb_graphics_DrawImage(strip, 50, 60, 3);
  // The identity matrix is sent once, before the first draw. The full frame goes out as a
  // whole-surface draw at 50 - 16, 60 - 16 because of its mid handle. Strip frame 3 is cut from
  // its 10-pixel cell at 3 x 10 + 1 = 31 with padded width 8, and is drawn at 50, 60 since it has
  // no handle.
  const std::vector<std::string> expect = {"SetMatrix 1 0 0 1 0 0", "DrawSurface 34 44", "DrawSurface2 50 60 31 0 8 16"};
  EXPECT_EQ(device.calls, expect);
}

// With no turn or scale the position still goes into the matrix: 100 + 5 - 8 = 97 and 50 - 8 = 42.
// Frame 1 is then drawn at the origin from source x 16.
TEST_F(ImageTest, RotatedAndScaledFramesTurnAboutTheHandleAndRestoreTheMatrix) {
  std::shared_ptr<c_Image> image = Grid(32, 16, 16, 16, 2, c_Image::MidHandle);
  Begin();
  bb_graphics_Translate(5, 0);
  bb_graphics_DrawImage2(image, 100, 50, 0, 1, 1, 1);
  EXPECT_EQ(device.calls, (std::vector<std::string>{"SetMatrix 1 0 0 1 97 42", "DrawSurface2 0 0 16 0 16 16"}));

  const struct {
    float rotation, sx, sy;
  } cases[] = {{90, 1, 1}, {-30, 2, 0.5f}, {180, -1, 1}, {45, 1, -3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rotation << " degrees at " << c.sx << " x " << c.sy);
    bb_graphics_DrawImage2(image, 100, 50, c.rotation, c.sx, c.sy, 0);
    // device.matrix holds the last matrix sent to the device for the draw.
    const std::vector<float>& m = device.matrix;
    // The handle (8, 8) of the frame lands on (100, 50) under the translation.
    EXPECT_NEAR(m[0] * 8 + m[2] * 8 + m[4], 105, 1e-4);
    EXPECT_NEAR(m[1] * 8 + m[3] * 8 + m[5], 50, 1e-4);
    // After each draw the context's own matrix is back as it was, with the stack empty, the
    // translation of 5 and an unscaled ix of 1.
    EXPECT_EQ(context->matrixSp, 0);
    EXPECT_EQ(context->tx, 5);
    EXPECT_EQ(context->ix, 1);
  }
}

// Pictures the loaders refuse, each named once on standard error, while the
// game goes on with no image in their place.
TEST_F(ImageTest, UnusablePicturesFailToLoadAndAreNamedOnce) {
  // A text file with a .png name, so the open succeeds and only the decode fails.
  std::ofstream(data.File("garbage.png")) << "not a picture";
  // A font strip of 96 glyphs needs 3 pixels per glyph at least: 2 of
  // padding and 1 to draw.
  ASSERT_TRUE(WritePng(data.File("narrow_font.png"), 96 * 2, 8, std::vector<Rgba>(96 * 2 * 8, Rgba{9, 9, 9, 255})));
  // 2 x 4 frames with padding on both axes, four of them, on an 8 x 8 picture; the message names
  // the padding.
  ASSERT_TRUE(WritePng(data.File("tiles.png"), 8, 8, std::vector<Rgba>(64, Rgba{9, 9, 9, 255})));
  // 300 pixels is wider than the maxTextureSize of 256 set below.
  ASSERT_TRUE(WritePng(data.File("wide.png"), 300, 4, std::vector<Rgba>(1200, Rgba{9, 9, 9, 255})));
  // A sheet of 16 x 32 frames, 4 to a row, cropped by one pixel at the bottom.
  ASSERT_TRUE(WritePng(data.File("cropped.png"), 64, 255, std::vector<Rgba>(64 * 255, Rgba{9, 9, 9, 255})));
  // One 16-pixel frame cannot come from a 15-pixel width.
  ASSERT_TRUE(WritePng(data.File("narrow.png"), 15, 64, std::vector<Rgba>(15 * 64, Rgba{9, 9, 9, 255})));
  RecordingGL gl;
  gl.maxTextureSize = 256;
  // The loads run with glfwGraphicsSeq at 1, and it goes back to 0 once standard error has been
  // read.
  glfwGraphicsSeq = 1;

  ::testing::internal::CaptureStderr();
  // Both rounds return null, but the expected text holds each file once, so any second report
  // would break the equality.
  for (int twice = 0; twice < 2; ++twice) {
    EXPECT_EQ(bb_graphics_LoadImage("missing.png", 1, 0), nullptr);
    EXPECT_EQ(bb_graphics_LoadImage("garbage.png", 1, 0), nullptr);
    EXPECT_EQ(bb_graphics_LoadImage("narrow_font.png", 96, c_Image::XPadding), nullptr);
    EXPECT_EQ(bb_graphics_LoadImage2("tiles.png", 2, 4, 4, c_Image::YPadding | c_Image::XPadding), nullptr);
    EXPECT_EQ(bb_graphics_LoadImage("wide.png", 1, 0), nullptr) << "wider than the largest texture";
    EXPECT_EQ(bb_graphics_LoadImage2("cropped.png", 16, 32, 32, c_Image::MidHandle), nullptr);
    EXPECT_EQ(bb_graphics_LoadImage2("narrow.png", 16, 16, 1, 0), nullptr);
  }
  const std::string lines = ::testing::internal::GetCapturedStderr();
  glfwGraphicsSeq = 0;

  const std::string prefix = "wendlefoss: data file " + data.path() + "/";
  const std::string expected[] = {
      prefix + "missing.png: cannot be opened (No such file or directory)\n",
      prefix + "garbage.png: is not a picture the game can read (unknown image type)\n",
      prefix + "narrow_font.png: is too small for its 96 frames and their padding (192 x 8 pixels)\n",
      prefix + "tiles.png: is too small for its 4 frames and their padding (8 x 8 pixels)\n",
      prefix + "wide.png: is larger than the largest texture OpenGL makes (300 x 4 pixels)\n",
      prefix + "cropped.png: is too small for its 32 frames of 16 x 32 (64 x 255 pixels)\n",
      prefix + "narrow.png: is too small for its 1 frame of 16 x 16 (15 x 64 pixels)\n",
  };
  std::string all;
  for (const std::string& line : expected) all += line;
  EXPECT_EQ(lines, all);

  // One pixel left to draw after the padding is enough.
  ASSERT_TRUE(WritePng(data.File("font.png"), 96 * 3, 8, std::vector<Rgba>(96 * 3 * 8, Rgba{9, 9, 9, 255})));
  std::shared_ptr<c_Image> font = bb_graphics_LoadImage("font.png", 96, c_Image::XPadding);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->width, 1);
}

// The data folder starts with no tarn_font.png, so the first SetFont finds no default font, prints
// nothing and leaves both pointers null.
TEST_F(ImageTest, DefaultFontIsLoadedOnceFromTheDataFolderAndMayBeMissing) {
  ::testing::internal::CaptureStdout();
  bb_graphics_SetFont(nullptr, 32);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "the game's console lines say nothing of it";
  EXPECT_EQ(context->font, nullptr);
  EXPECT_EQ(context->defaultFont, nullptr);

  ASSERT_TRUE(WritePng(data.File("tarn_font.png"), 960, 16, std::vector<Rgba>(960 * 16, Rgba{255, 255, 255, 255})));
  // The file written just above is now loaded. Cells are 960 / 96 = 10 pixels, so frame 95 starts
  // at 95 x 10 + 1 = 951. The first character becomes 32 even though 0 was asked.
  bb_graphics_SetFont(nullptr, 0);
  ASSERT_NE(context->font, nullptr);
  std::shared_ptr<c_Image> font = context->font;
  EXPECT_EQ(font->frames.Length(), 96);
  EXPECT_EQ(font->width, 8) << "cells of 960 / 96 pixels, less the padding";
  EXPECT_EQ(font->frames[95].x, 951);
  EXPECT_EQ(context->firstChar, 32);

  std::shared_ptr<c_Image> custom = Row(32, 8, 4);
  bb_graphics_SetFont(custom, 65);
  EXPECT_EQ(context->font, custom);
  EXPECT_EQ(context->firstChar, 65);
  // Passing null again brings back the default font already held, and resets the first character
  // to 32 rather than keeping 65.
  bb_graphics_SetFont(nullptr, 65);
  EXPECT_EQ(context->font, font) << "the default font is kept, not read again";
  EXPECT_EQ(context->firstChar, 32);
}

}  // namespace
