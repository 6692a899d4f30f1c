// Images: a surface cut into equal frames, with a handle point that lands on
// the position asked for and about which the image turns and scales.
//
// Frames are cut row after row inside a rectangle of the surface; padding
// flags shave a one-pixel border off every frame (left and right, or above
// and below) that is never drawn. An image of exactly one frame covering its
// whole surface is drawn with the device's shorter whole-surface path. All
// frames share the surface, so a sprite sheet is one texture and one batch.
//
// The default font is "tarn_font.png" in the data folder: 96 glyphs side by
// side in one row, each with a padding column left and right, so the cell
// width is the picture's width / 96. When the file is missing the game runs
// without a default font (the font stays null) and the next SetFont(null,
// ...) tries to load it again.
//
// A picture file that is missing, cannot be decoded, is larger than the
// largest texture, or is too small for the frames asked of it (or for their
// padding) loads as no image; the file is named once on standard error.
// Cutting frames outside a surface by hand (p_Init2) stays a fatal error.
#pragma once

#include <memory>

#include "modules/tarn/graphics.h"
#include "native/gxtk_surface.h"
#include "native/runtime/array.h"
#include "native/runtime/string.h"

class c_Frame {
 public:
  c_Frame* m_new(int x, int y) {
    this->x = x;
    this->y = y;
    return this;
  }
  c_Frame* m_new2() { return this; }

  int x = 0;  // the top-left corner of the frame's picture in the surface
  int y = 0;
};

class c_Image {
 public:
  // Flag bits. FullFrame is set by the image itself, never by a caller.
  static constexpr int MidHandle = 1;
  static constexpr int XPadding = 2;
  static constexpr int YPadding = 4;
  static constexpr int FullFrame = 65536;

  static int m_DefaultFlags;

  c_Image* m_new() { return this; }
  // nframes frames side by side filling the surface's width; 0 frames gives
  // an image that cannot be drawn.
  c_Image* p_Init(std::shared_ptr<gxtkSurface> surf, int nframes, int iflags);
  // nframes frames of iwidth x iheight, row after row inside the rectangle
  // srcx, srcy, srcw, srch, the first one at x, y in it.
  c_Image* p_Init2(std::shared_ptr<gxtkSurface> surf, int x, int y, int iwidth, int iheight, int nframes, int iflags,
                   std::shared_ptr<c_Image> src, int srcx, int srcy, int srcw, int srch);
  int p_ApplyFlags(int iflags);
  int p_SetHandle(float tx, float ty);

  std::shared_ptr<c_Image> source;
  std::shared_ptr<gxtkSurface> surface;
  int width = 0;  // one frame, padding taken off
  int height = 0;
  int flags = 0;
  Array<c_Frame> frames;
  float tx = 0;  // the handle, from the frame's top-left corner
  float ty = 0;
};

// Null when the file is missing or not a picture, or cannot be cut into the
// frames asked for.
std::shared_ptr<c_Image> bb_graphics_LoadImage(const String& path, int frameCount, int flags);
std::shared_ptr<c_Image> bb_graphics_LoadImage2(const String& path, int frameWidth, int frameHeight, int frameCount,
                                                int flags);
// The image must not be null.
int bb_graphics_DrawImage(const std::shared_ptr<c_Image>& image, float x, float y, int frame);
int bb_graphics_DrawImage2(const std::shared_ptr<c_Image>& image, float x, float y, float rotation, float scaleX,
                           float scaleY, int frame);
// A null font selects the default font, whose frame 0 is character 32.
int bb_graphics_SetFont(std::shared_ptr<c_Image> font, int firstChar);
