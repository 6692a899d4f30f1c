// Small interface icons (common/icons), 32 x 32, white with a soft dark
// shadow so the game's tint shows and they read on any background:
// 0 pause, 1 quit, 3 play (also stretched 4 x 3 into the menu's Play
// button), 4 sound on, 5 sound off, 6 a focus ring with a clear centre,
// 7 tilt calibration, 8 music and effects, 9 effects only, 10 music only.
// The other frames stay empty.
#include "art.h"

namespace {

const Rgba kInk = grey(255), kShadow = rgb(0, 0, 0, 110);

void ink(Painter& p, const Shape& s) { p.fillShadowed(s, kInk, kShadow, 1.0f, 1.5f); }

Shape speaker(float x, float y) {
  return unite(box(x, y + 7, 6, 8, 1), polygon({{x + 4, y + 7}, {x + 11, y + 1}, {x + 11, y + 21}, {x + 4, y + 15}}));
}

Shape note(float x, float y, float s) {
  Shape head = rotated(box(x - 3.2f * s, y - 2.2f * s, 6.4f * s, 4.4f * s, 2.2f * s), x, y, -20);
  Shape stem = box(x + 2.0f * s, y - 12 * s, 1.8f * s, 12 * s);
  Shape flag = polyline({{x + 2.9f * s, y - 12 * s}, {x + 7 * s, y - 8.5f * s}, {x + 6 * s, y - 5 * s}}, 0.9f * s);
  return unite(unite(head, stem), flag);
}

Shape burst(float cx, float cy, float r) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 16; ++i) pts.push_back(onCircle(cx, cy, i % 2 ? r * 0.45f : r, i * 22.5f));
  return polygon(pts);
}

void drawIcon(Painter& p, int i) {
  switch (i) {
    case 0:  // pause
      ink(p, unite(box(9, 7, 5, 18, 1.5f), box(18, 7, 5, 18, 1.5f)));
      break;
    case 1:  // quit: an open door with an arrow leaving it
      ink(p, unite(outline(box(5, 5, 13, 22, 1), 2.5f),
                   unite(capsule(13, 16, 26, 16, 1.5f), polygon({{27.5f, 16}, {21, 10.5f}, {21, 21.5f}}))));
      break;
    case 3:  // play
      ink(p, grow(polygon({{10, 7}, {25, 16}, {10, 25}}), 1.5f));
      break;
    case 4:  // sound on
      ink(p, unite(speaker(4, 5), unite(arc(15, 16, 5, 45, 135, 2.2f), arc(15, 16, 10, 40, 140, 2.2f))));
      break;
    case 5:  // sound off
      ink(p, unite(speaker(4, 5), unite(capsule(19, 11, 27, 21, 1.3f), capsule(27, 11, 19, 21, 1.3f))));
      break;
    case 6:  // focus ring
      p.fill(ring(16, 16, 13, 3), kInk);
      p.fill(ring(16, 16, 10.5f, 1), rgb(255, 255, 255, 120));
      break;
    case 7:  // tilt: a handset leaning, with a curved arrow
      ink(p, unite(rotated(outline(box(11, 5, 10, 22, 2), 2), 16, 16, 20),
                   unite(arc(16, 16, 13, 210, 320, 2), polygon({{4.5f, 4}, {10, 6}, {4, 10.5f}}))));
      break;
    case 8:  // music and effects
      ink(p, unite(note(10, 24, 1.0f), burst(23, 11, 7)));
      break;
    case 9:  // effects only
      ink(p, burst(16, 16, 12));
      break;
    case 10:  // music only
      ink(p, note(13, 25, 1.4f));
      break;
    default:
      break;
  }
}

}  // namespace

Sheet makeIcons() { return drawnSheet({"common/icons", 32, 32, 16, 4, Colouring::Tinted}, drawIcon); }
