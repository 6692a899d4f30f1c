// Large pictures drawn only where they hold paint, and without blending
// where they are opaque.
//
// The title's backdrop pictures are larger than the window, the vignette
// with a wide transparent hole in the middle, the scene opaque but for its
// border; and a software rasteriser pays for every pixel a picture covers,
// more for one it blends. Such a picture is drawn as the same quad, with the
// same vertices, once under each of a few scissor rectangles that together
// hold every pixel where it may show paint (paint_map.h). A scissor only
// decides which pixels are written, never what a written pixel gets, so
// each pixel drawn is the pixel the whole quad would have drawn there, and
// each pixel left out would have shown a transparent texel, which changes
// nothing. Where every pixel of a rectangle shows an opaque texel and the
// colour's alpha is 1, blending adds nothing of the window, and the
// rectangle is drawn with blending off.
#include <algorithm>
#include <vector>

#include "native/gl_api.h"
#include "native/gxtk_graphics.h"
#include "native/window_box.h"

namespace {

// A draw call costs about what drawing this many pixels costs, and an
// opaque pixel drawn unblended 200/256 of a blended one (Mesa's software
// rasteriser, measured; costs in 1/256 of a blended pixel).
constexpr long kCallCost = 4096;
constexpr long kOpaqueCost = 200;
constexpr long kBlendCost = PaintMap::kBlendCost;
// Smaller pictures are drawn whole: they share draw calls with others.
constexpr long kLargePicture = 65536;

long Area(const PaintMap::Rect& r) { return static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0); }

}  // namespace

bool gxtkGraphics::FindPaintedParts(const gxtkSurface& surface, const Vertex* quad, int srcx, int srcy, int srcw,
                                    int srch, std::vector<PaintMap::Part>* parts) const {
  const PaintMap& paint = surface.Paint();
  if (!paint.Known()) return false;
  const float xs[4] = {quad[0].x, quad[1].x, quad[2].x, quad[3].x};
  const float ys[4] = {quad[0].y, quad[1].y, quad[2].y, quad[3].y};
  if (!window_box::Upright(xs, ys)) return false;
  const float left = std::min(quad[0].x, quad[1].x), right = std::max(quad[0].x, quad[1].x);
  const float top = std::min(quad[0].y, quad[2].y), bottom = std::max(quad[0].y, quad[2].y);
  // Positions that far out are not turned into ints.
  const float far = PaintMap::kFarOut;
  if (!(left > -far && right < far && top > -far && bottom < far)) return false;
  PaintMap::Rect clip = {0, 0, width, height};
  if (scissorOn) {
    clip = {std::max(clip.x0, scissorRect.x0), std::max(clip.y0, scissorRect.y0), std::min(clip.x1, scissorRect.x1),
            std::min(clip.y1, scissorRect.y1)};
  }
  const PaintMap::Rect drawn = {
      std::max(clip.x0, static_cast<int>(left) - 1), std::max(clip.y0, static_cast<int>(top) - 1),
      std::min(clip.x1, static_cast<int>(right) + 1), std::min(clip.y1, static_cast<int>(bottom) + 1)};
  if (drawn.x1 <= drawn.x0 || drawn.y1 <= drawn.y0 || Area(drawn) < kLargePicture) return false;

  const bool opaque_ok = blendFunction == kAlphaBlending && packedColour >> 24 == 255;
  if (!paint.Cover(srcx, srcy, srcw, srch, quad[0].x, quad[0].y, quad[2].x, quad[2].y, clip, opaque_ok, kCallCost,
                   kOpaqueCost, parts)) {
    return false;
  }
  long cost = 0;
  for (const PaintMap::Part& part : *parts) {
    cost += Area(part.rect) * (part.opaque ? kOpaqueCost : kBlendCost) + kCallCost * kBlendCost;
  }
  return cost < (Area(drawn) + kCallCost) * kBlendCost;
}

bool gxtkGraphics::DrawPaintedParts(const std::shared_ptr<gxtkSurface>& surface, const Vertex* quad, int srcx,
                                    int srcy, int srcw, int srch) {
  static std::vector<PaintMap::Part> parts;  // reused frame after frame
  if (!FindPaintedParts(*surface, quad, srcx, srcy, srcw, srch, &parts)) return false;
  Flush();  // what is batched lies under the picture
  GLApi& gl = GL();
  for (const PaintMap::Part& part : parts) {
    ApplyScissor(true, part.rect);
    if (part.opaque) gl.Disable(GL_BLEND);
    std::copy_n(quad, 4, Begin(kQuads, 4, surface));
    Flush();
    if (part.opaque) gl.Enable(GL_BLEND);
  }
  ApplyScissor(scissorOn, scissorRect);
  return true;
}
