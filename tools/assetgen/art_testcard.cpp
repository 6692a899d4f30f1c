// The test card (common/Testcard_Circle), 256 x 256: a disc with a ring of
// tick marks, colour bars across the upper half, grey steps across the
// lower half, and a crosshair through the centre. Painted per resolution.
#include "art.h"

namespace {

void testCard(Painter& p, int) {
  const float c = 128, r = 124;
  Shape disc = circle(c, c, r);
  p.fill(grow(disc, 2), rgb(0, 0, 0));
  p.fill(disc, rgb(40, 40, 40));
  const Rgba bars[8] = {rgb(235, 235, 235), rgb(235, 235, 20), rgb(20, 235, 235), rgb(20, 235, 20),
                        rgb(235, 20, 235),  rgb(235, 20, 20),  rgb(20, 20, 235),  rgb(20, 20, 20)};
  for (int i = 0; i < 8; ++i) p.fill(intersect(disc, box(8 + i * 30, 40, 30, 84)), bars[i]);
  for (int i = 0; i < 8; ++i) p.fill(intersect(disc, box(8 + i * 30, 132, 30, 60)), grey(i * 255 / 7));
  p.fill(intersect(disc, box(0, 124, 256, 8)), rgb(255, 255, 255));
  for (int k = 0; k < 60; ++k) {
    Vec2 a = onCircle(c, c, r - (k % 5 ? 5 : 11), k * 6.0f), b = onCircle(c, c, r - 1, k * 6.0f);
    p.fill(capsule(a.x, a.y, b.x, b.y, k % 5 ? 0.6f : 1.1f), rgb(255, 255, 255));
  }
  p.fill(ring(c, c, r - 16, 1.2f), rgb(255, 255, 255));
  p.fill(ring(c, c, 40, 1.5f), rgb(0, 0, 0));
  p.fill(ring(c, c, 40, 0.8f), rgb(255, 255, 255));
  p.fill(box(c - 0.75f, 4, 1.5f, 248), rgb(255, 255, 255));
  p.fill(box(4, c - 0.75f, 248, 1.5f), rgb(255, 255, 255));
  p.fill(circle(c, c, 3), rgb(255, 40, 40));
}

}  // namespace

Sheet makeTestCard() { return drawnSheet({"common/Testcard_Circle", 256, 256, 1, 1, Colouring::Full}, testCard); }
