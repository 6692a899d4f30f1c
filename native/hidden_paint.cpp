// Paint that nobody sees: an opaque rectangle replaces every pixel it
// covers, so what was drawn under it in the same frame need not be drawn.
//
// Under premultiplied alpha blending a source of alpha 255 gives exactly its
// own colour whatever lies below, so:
// - an opaque rectangle that covers the whole window is the same as clearing
//   the window to its colour (glClear writes the same bytes, and is limited
//   by the scissor just as the rectangle is), and whatever is still batched
//   lies under it and is dropped;
// - a batched rectangle that it covers is dropped, and one it covers except
//   for a strip along one side is cut down to that strip.
// Only upright rectangles take part (those DrawRect makes under a matrix
// that neither turns nor mirrors). Under a rectangle only other untextured
// quads can be batched, since anything else would have drawn the batch.
//
// Rasterisers place an edge to within a fraction of a pixel, and which side
// a pixel centre on an edge falls depends on the primitive. So a rectangle
// counts as covered only when it lies a whole pixel inside the cover (an edge
// of the cover on or past the window's edge leaves nothing to miss there),
// and a strip keeps a pixel's width under the cover: no pixel's fate ever
// hangs on where two edges meet.
#include <algorithm>
#include <cstring>

#include "native/gl_api.h"
#include "native/gxtk_graphics.h"
#include "native/window_box.h"

namespace {

using window_box::Box;
using window_box::kFar;
using window_box::kMargin;

// Only the latest rectangles of the batch are looked at: an outline's edges
// are drawn just before the box over them, and a frame's many small opaque
// rectangles (sparks, say) would each search a whole batch otherwise.
constexpr int kLookBack = 16;

// The box of an upright, unmirrored rectangle given by its corners in
// DrawRect's order: top left, top right, bottom right, bottom left.
bool UprightBox(const float* xs, const float* ys, Box* box) {
  if (!window_box::Upright(xs, ys)) return false;
  if (!(xs[0] < xs[1] && ys[0] < ys[2])) return false;
  *box = {xs[0], ys[0], xs[1], ys[2]};
  return true;
}

// The part of one axis that the cover hides for certain: its edges a margin
// inwards, or unbounded where it reaches the window's edge.
struct Span {
  float lo, hi;
};

Span Hides(float cover0, float cover1, float window) {
  return {cover0 <= 0 ? -kFar : cover0 + kMargin, cover1 >= window ? kFar : cover1 - kMargin};
}

// The rectangle's pixels on one axis, within the window.
bool Within(float a0, float a1, float window, const Span& span) {
  return std::max(a0, 0.0f) >= span.lo && std::min(a1, window) <= span.hi;
}

enum class Fate { kDrawn, kHidden, kTrimmed };

// Trims one axis of a (a0, a1) to what the cover (cover0, cover1) leaves
// showing, when that is one end of it.
bool TrimAxis(float* a0, float* a1, float cover0, float cover1, float window, const Span& span) {
  const float lo = std::max(*a0, 0.0f), hi = std::min(*a1, window);
  if (lo >= span.lo && hi > span.hi && cover1 - kMargin > *a0) {
    *a0 = cover1 - kMargin;  // the cover hides the near end
    return true;
  }
  if (hi <= span.hi && lo < span.lo && cover0 + kMargin < *a1) {
    *a1 = cover0 + kMargin;  // the cover hides the far end
    return true;
  }
  return false;
}

Fate Hide(Box* a, const Box& cover, float width, float height) {
  const Span xs = Hides(cover.x0, cover.x1, width), ys = Hides(cover.y0, cover.y1, height);
  const bool across = Within(a->x0, a->x1, width, xs), down = Within(a->y0, a->y1, height, ys);
  if (across && down) return Fate::kHidden;
  if (down && TrimAxis(&a->x0, &a->x1, cover.x0, cover.x1, width, xs)) return Fate::kTrimmed;
  if (across && TrimAxis(&a->y0, &a->y1, cover.y0, cover.y1, height, ys)) return Fate::kTrimmed;
  return Fate::kDrawn;
}

}  // namespace

bool gxtkGraphics::HidePaintUnder(const float* xs, const float* ys) {
  if (packedColour >> 24 != 255 || blendFunction != kAlphaBlending) return false;
  Box cover;
  if (!UprightBox(xs, ys, &cover)) return false;

  if (cover.x0 <= 0 && cover.y0 <= 0 && cover.x1 >= width && cover.y1 >= height) {
    primitiveCount = 0;
    GLApi& gl = GL();
    gl.ClearColor((packedColour & 255) / 255.0f, (packedColour >> 8 & 255) / 255.0f,
                  (packedColour >> 16 & 255) / 255.0f, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    return true;
  }

  if (primitiveSurface || primitiveType != kQuads) return false;
  int kept = std::max(0, primitiveCount - kLookBack * 4);
  for (int first = kept; first < primitiveCount; first += 4) {
    Vertex* quad = vertices + first;
    const float qx[4] = {quad[0].x, quad[1].x, quad[2].x, quad[3].x};
    const float qy[4] = {quad[0].y, quad[1].y, quad[2].y, quad[3].y};
    Box box;
    if (UprightBox(qx, qy, &box)) {
      const Fate fate = Hide(&box, cover, static_cast<float>(width), static_cast<float>(height));
      if (fate == Fate::kHidden) continue;
      if (fate == Fate::kTrimmed) {
        quad[0].x = quad[3].x = box.x0;
        quad[1].x = quad[2].x = box.x1;
        quad[0].y = quad[1].y = box.y0;
        quad[2].y = quad[3].y = box.y1;
      }
    }
    if (kept != first) std::memmove(vertices + kept, quad, 4 * sizeof(Vertex));
    kept += 4;
  }
  primitiveCount = kept;
  return false;
}
