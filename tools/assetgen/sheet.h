// A sprite sheet: frames of one size laid out row after row, made at the
// three resolution factors the game reads (name.png, name-hd.png at 2x,
// name-hd2.png at 4x). Pixel-art sheets are drawn once and enlarged by
// whole pixels; drawn sheets are painted again at every factor.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"
#include "shapes.h"

constexpr std::array<int, 3> kFactors{1, 2, 4};
constexpr std::array<const char*, 3> kFactorSuffix{"", "-hd", "-hd2"};

enum class Colouring { Full, Tinted };

struct SheetSpec {
  std::string name;  // path inside data/ without suffix and ".png"
  int frameW = 0, frameH = 0, frames = 0, columns = 0;
  Colouring colouring = Colouring::Full;
  bool factorOneOnly = false;  // the level pictures are read at 1x only
};

struct Sheet {
  SheetSpec spec;
  std::vector<Canvas> images;  // one per factor, in kFactors order
};

// Draws one frame at factor 1 into a frame-sized canvas.
using PixelFrameFn = std::function<void(Canvas& frame, int index)>;
// Paints one frame at the painter's factor (frame-sized canvas at that factor).
using DrawnFrameFn = std::function<void(Painter& p, int index)>;

Sheet pixelSheet(const SheetSpec& spec, const PixelFrameFn& draw);
Sheet drawnSheet(const SheetSpec& spec, const DrawnFrameFn& draw);

// The factor-1 picture of frame index.
Canvas frameOf(const Sheet& sheet, int index, size_t factorSlot = 0);
