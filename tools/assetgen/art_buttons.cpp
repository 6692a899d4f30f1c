// Menu buttons (common/Buttons), 64 x 64, full colour. 0 endless (an
// infinity loop), 1 story (an open book), 2 survivor (one heart): the game
// types on the title wheel. 8, 9, 10 are the three layers of the wheel's
// hub cog (outer ring, gear, hub), centred alike so they stack while
// turning at different speeds. 12 is the small "coded in" emblem of our own
// engine. The other frames stay empty.
#include <cmath>

#include "art.h"

namespace {

void disc(Painter& p, Rgba rim, Rgba face) {
  p.fill(circle(32, 33.5f, 29), rgb(0, 0, 0, 110));
  p.fill(circle(32, 32, 29), rim);
  p.fill(circle(32, 32, 25.5f), face);
  p.fill(intersect(circle(32, 32, 25.5f), circle(32, 10, 26)), rgb(255, 255, 255, 50));
}

Shape infinity() {
  std::vector<Vec2> pts;
  for (int i = 0; i <= 64; ++i) {
    float t = i * 6.2831853f / 64;
    float d = 1 + std::sin(t) * std::sin(t);
    pts.push_back({32 + 17 * std::cos(t) / d, 32 + 17 * std::sin(t) * std::cos(t) / d});
  }
  return polyline(pts, 3.2f);
}

Shape heart(float cx, float cy, float s) {
  return unite(unite(circle(cx - 6 * s, cy - 4 * s, 7 * s), circle(cx + 6 * s, cy - 4 * s, 7 * s)),
               polygon({{cx - 12.6f * s, cy - 1.5f * s}, {cx + 12.6f * s, cy - 1.5f * s}, {cx, cy + 14 * s}}));
}

void book(Painter& p) {
  const Rgba paper = rgb(250, 245, 225), cover = rgb(120, 60, 30), line = rgb(160, 150, 130);
  p.fill(polygon({{12, 22}, {32, 26}, {52, 22}, {52, 46}, {32, 50}, {12, 46}}), cover);
  p.fill(polygon({{14, 19}, {31, 23}, {31, 46}, {14, 42}}), paper);
  p.fill(polygon({{33, 23}, {50, 19}, {50, 42}, {33, 46}}), paper);
  for (int k = 0; k < 4; ++k) {
    float y = 27 + k * 4.5f;
    p.fill(capsule(17, y - 1 + k * 0.1f, 28, y + 1.5f, 0.6f), line);
    p.fill(capsule(36, y + 1.5f, 47, y - 1 + k * 0.1f, 0.6f), line);
  }
  p.fill(polygon({{40, 20}, {44, 19}, {44, 30}, {42, 28}, {40, 30}}), rgb(220, 40, 40));  // ribbon
}

Shape gear(float cx, float cy, float inner, float outer, int teeth) {
  std::vector<Vec2> pts;
  for (int i = 0; i < teeth * 4; ++i) {
    float r = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
    pts.push_back(onCircle(cx, cy, r, (i + 0.5f) * 360.0f / (teeth * 4)));
  }
  return polygon(pts);
}

void cogLayer(Painter& p, int layer) {
  if (layer == 0) {  // outer ring with notches
    Shape r = ring(32, 32, 26, 6);
    for (int k = 0; k < 12; ++k) {
      Vec2 c = onCircle(32, 32, 26, k * 30.0f);
      r = subtract(r, circle(c.x, c.y, 1.6f));
    }
    p.fill(grow(r, 1), rgb(30, 40, 60));
    p.fill(r, rgb(120, 150, 190));
  } else if (layer == 1) {  // gear
    Shape g = subtract(gear(32, 32, 14, 20, 10), circle(32, 32, 8));
    p.fill(grow(g, 1), rgb(60, 40, 10));
    p.fill(g, rgb(230, 170, 60));
    p.fill(subtract(circle(32, 32, 11), circle(32, 32, 8)), rgb(190, 130, 40));
  } else {  // hub
    p.fill(circle(32, 32, 7.5f), rgb(60, 20, 20));
    p.fill(circle(32, 32, 6.5f), rgb(220, 60, 60));
    p.fill(circle(30.5f, 30.5f, 2.2f), rgb(255, 200, 200));
  }
}

// Our engine's mark: a hexagon holding a pair of angle brackets.
void engineEmblem(Painter& p) {
  std::vector<Vec2> hex;
  for (int k = 0; k < 6; ++k) hex.push_back(onCircle(32, 32, 24, k * 60.0f + 30));
  p.fill(moved(polygon(hex), 0, 2), rgb(0, 0, 0, 120));
  p.fill(polygon(hex), rgb(40, 180, 170));
  p.fill(grow(polygon(hex), -4), rgb(20, 60, 80));
  const Rgba w = rgb(240, 255, 250);
  p.fill(polyline({{26, 22}, {18, 32}, {26, 42}}, 2.6f), w);
  p.fill(polyline({{38, 22}, {46, 32}, {38, 42}}, 2.6f), w);
  p.fill(capsule(35, 21, 29, 43, 1.8f), rgb(250, 200, 70));
}

void drawButton(Painter& p, int i) {
  switch (i) {
    case 0:
      disc(p, rgb(30, 90, 170), rgb(60, 140, 230));
      p.fill(grow(infinity(), 1.5f), rgb(20, 50, 100));
      p.fill(infinity(), rgb(255, 255, 255));
      break;
    case 1:
      disc(p, rgb(150, 100, 20), rgb(240, 180, 60));
      book(p);
      break;
    case 2:
      disc(p, rgb(130, 20, 40), rgb(70, 30, 60));
      p.fill(grow(heart(32, 33, 1.3f), 1.5f), rgb(60, 0, 10));
      p.fill(heart(32, 33, 1.3f), rgb(240, 50, 70));
      p.fill(circle(24, 26, 3), rgb(255, 170, 180));
      break;
    case 8: cogLayer(p, 0); break;
    case 9: cogLayer(p, 1); break;
    case 10: cogLayer(p, 2); break;
    case 12: engineEmblem(p); break;
    default: break;
  }
}

}  // namespace

Sheet makeButtons() { return drawnSheet({"common/Buttons", 64, 64, 16, 4, Colouring::Full}, drawButton); }
