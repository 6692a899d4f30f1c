// Boxes of window pixels, as the renderer's short cuts (hidden_paint.cpp,
// painted_parts.cpp) and the game's replay order reason about what a
// drawing covers.
//
// Rasterisers place an edge to within a fraction of a pixel, and which side
// a pixel centre on an edge falls depends on the primitive, so a box is
// trusted only to a margin of one whole pixel. No OpenGL here: the game
// reads this through the graphics module.
#pragma once

#include <limits>

namespace window_box {

constexpr float kMargin = 1;  // window pixels
constexpr float kFar = std::numeric_limits<float>::infinity();

// From corner (x0, y0) to corner (x1, y1), in window pixels, top left origin.
struct Box {
  float x0, y0, x1, y1;
};

// Whether a quad, its corners given in DrawRect's order (top left, top
// right, bottom right, bottom left), has its edges along the window's axes:
// corners 0 and 3 share x, 1 and 2 share x, 0 and 1 share y, 2 and 3 share
// y. It may be mirrored either way.
inline bool Upright(const float* xs, const float* ys) {
  return xs[0] == xs[3] && xs[1] == xs[2] && ys[0] == ys[1] && ys[2] == ys[3];
}

}  // namespace window_box
