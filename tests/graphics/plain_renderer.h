// The renderer without its short cuts: it paints every rectangle and every
// picture whole, blended, each multiplied by its colour. Frames drawn by the
// real renderer must come out the same as frames drawn by this one.
#pragma once

#include <memory>

#include "native/gxtk_graphics.h"

class PlainRenderer : public gxtkGraphics {
 protected:
  bool HidePaintUnder(const float*, const float*) override { return false; }
  bool DrawPaintedParts(const std::shared_ptr<gxtkSurface>&, const Vertex*, int, int, int, int) override {
    return false;
  }
  bool ReplacesInWhite() const override { return false; }
};
