// The order the render pass replays the draw queue in.
//
// The pictures of one sheet share a texture, and the renderer draws each
// run of one texture with one draw call; the cell pass goes along each row
// of the level, where floors, conveyors, hazards and enemies come from
// different sheets, so in queue order a level changes texture at almost
// every cell. A picture record that touches none of the records drawn since
// the last record of its own sheet (and blend) is drawn right after that
// one instead: two draws that share no pixel give the same picture in
// either order.
//
// Each record's box in the window is widened by a pixel, since rasterisers
// place edges to within a fraction of one; a turned picture gets the box of
// the circle it turns in, and a box that cannot be worked out covers
// everything. Shapes keep their place, and records that draw nothing (an
// empty slot) neither move nor stop others. A record looks back over at
// most the 32 records before it.
#include <algorithm>
#include <cmath>

#include "game/myapp.h"
#include "modules/tarn/graphics.h"

namespace {

using window_box::Box;
using window_box::kFar;
using window_box::kMargin;

constexpr size_t kLookBack = 32;

constexpr Box kEverywhere = {-kFar, -kFar, kFar, kFar};
constexpr Box kNowhere = {kFar, kFar, -kFar, -kFar};

bool Overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

Box Around(float x0, float y0, float x1, float y1) {
  const Box box = {std::min(x0, x1) - kMargin, std::min(y0, y1) - kMargin, std::max(x0, x1) + kMargin,
                   std::max(y0, y1) + kMargin};
  return box.x0 <= box.x1 && box.y0 <= box.y1 ? box : kEverywhere;  // NaN anywhere: everywhere
}

// Per record: its box, and the run it may join (-1: it keeps its place).
struct Placed {
  Box box;
  int run;
};

}  // namespace

void c_MyApp::OrderReplay(float ox, float oy) {
  static std::vector<Placed> placed;  // reused frame after frame
  placed.clear();
  replayOrder.clear();
  for (int at = 0; at <= sprtup - kRecordFloats; at += kRecordFloats) {
    const DrawRecord record(&sprt[at]);
    const float kind = record.Kind();
    const float x = record.X() * scaleX + ox, y = record.Y() * scaleY + oy;
    const float w = record.SizeX() * scaleX, h = record.SizeY() * scaleY;
    Placed p = {kNowhere, -1};
    if (kind == kDrawRect) {
      p.box = Around(x, y, x + w, y + h);
    } else if (kind == kDrawOval) {
      p.box = Around(x - w, y - h, x + w, y + h);
    } else if (kind == kDrawLine) {
      p.box = Around(x, y, w + ox, h + oy);
    } else if (kind > -1 && kind < kImageSlots && img[static_cast<int>(kind)]) {
      const int slot = static_cast<int>(kind);
      const c_Image& image = *img[slot];
      const float sx = w * Q_RetinaD, sy = h * Q_RetinaD;
      if (record.Rotation() == 0) {
        p.box = Around(x - image.tx * sx, y - image.ty * sy, x + (image.width - image.tx) * sx,
                       y + (image.height - image.ty) * sy);
      } else {
        const float r = std::hypot(std::max(image.tx, image.width - image.tx),
                                   std::max(image.ty, image.height - image.ty)) *
                        std::max(std::fabs(sx), std::fabs(sy));
        p.box = Around(x - r, y - r, x + r, y + r);
      }
      p.run = GroupSheets ? slot + (record.Additive() ? kImageSlots : 0) : -1;
    }
    placed.push_back(p);

    size_t place = replayOrder.size();
    if (p.run >= 0) {
      for (size_t back = 1; back <= replayOrder.size() && back <= kLookBack; ++back) {
        const Placed& before = placed[replayOrder[replayOrder.size() - back] / kRecordFloats];
        if (before.run == p.run) {
          place = replayOrder.size() - back + 1;
          break;
        }
        if (Overlap(before.box, p.box)) break;
      }
    }
    replayOrder.insert(replayOrder.begin() + static_cast<long>(place), at);
  }
}
