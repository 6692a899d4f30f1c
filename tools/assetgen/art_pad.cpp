// Controller pictures.
//
// common/dpad, 32 x 32: the on-screen pad. 0..3 arrows up, left, right,
// down; 4..7 the same pressed; 8..11 round buttons; 12..15 the diagonals
// up-left, up-right, down-left, down-right. Light greys, half see-through.
//
// common/icade, 64 x 64: an arcade stick in a box, at rest (0) and in use
// with the stick pushed and a button lit (1). Full colour.
#include "art.h"

namespace {

Shape arrow(float degrees) {
  Shape a = polygon({{16, 5}, {26, 17}, {20, 17}, {20, 27}, {12, 27}, {12, 17}, {6, 17}});
  return rotated(grow(a, 0.8f), 16, 16, degrees);
}

void drawPad(Painter& p, int i) {
  const Rgba face = grey(230, 170), edge = grey(60, 150), pressed = grey(255, 235);
  if (i < 8 || i >= 12) {
    static const float dirs[8] = {0, 270, 90, 180, 315, 45, 225, 135};
    float deg = i < 8 ? dirs[i % 4] : dirs[4 + i - 12];
    p.fill(circle(16, 16, 15), grey(40, i >= 4 && i < 8 ? 110 : 60));
    p.fill(grow(arrow(deg), 1.0f), edge);
    p.fill(arrow(deg), i >= 4 && i < 8 ? pressed : face);
  } else {
    p.fill(circle(16, 16, 13), edge);
    p.fill(circle(16, 16, 12), face);
    for (int d = 0; d <= i - 8; ++d) p.fill(circle(16 - (i - 8) * 2.5f + d * 5, 16, 1.8f), edge);
  }
}

void drawStick(Painter& p, int i) {
  bool active = i == 1;
  // Box body with a bevelled top.
  p.fill(box(4, 26, 56, 30, 5), rgb(40, 30, 30));
  p.fill(box(4, 24, 56, 28, 5), rgb(170, 60, 50));
  p.fill(box(8, 27, 48, 20, 3), rgb(30, 30, 40));
  // Buttons, one lit while in use.
  const Rgba colours[4] = {rgb(240, 80, 80), rgb(250, 210, 60), rgb(80, 200, 90), rgb(80, 140, 250)};
  for (int b = 0; b < 4; ++b) {
    float bx = 33 + (b % 2) * 9, by = 33 + (b / 2) * 8 - (b % 2) * 2;
    bool lit = active && b == 1;
    p.fill(circle(bx, by + 1, 3.4f), rgb(0, 0, 0, 160));
    p.fill(circle(bx, by, 3.2f), lit ? rgb(255, 255, 200) : colours[b]);
  }
  // The stick: shaft and ball, leaning when pushed.
  float tipX = active ? 12 : 18, tipY = active ? 14 : 12;
  p.fill(circle(18, 38, 5), rgb(20, 20, 24));
  p.fill(capsule(18, 38, tipX, tipY + 4, 1.6f), rgb(200, 200, 210));
  p.fill(circle(tipX, tipY, 6), rgb(220, 40, 40));
  p.fill(circle(tipX - 2, tipY - 2, 2), rgb(255, 170, 170));
}

}  // namespace

Sheet makeDpad() { return drawnSheet({"common/dpad", 32, 32, 16, 4, Colouring::Full}, drawPad); }

Sheet makeArcadeStick() { return drawnSheet({"common/icade", 64, 64, 2, 2, Colouring::Full}, drawStick); }
