// The two logos, painted afresh at every resolution.
//
// logo, 256 x 128: the title wordmark "Wendlefoss" in rounded strokes, warm
// yellow to orange with a dark outline and shadow so it stands out on the
// title screen's deep blue, over a small ledge.
//
// common/PlovLogo, 256 x 256: our studio's emblem, a round badge with a
// plover standing on a line of ground; bold enough to read at 64 pixels and
// drawn over a yellow disc on the loading screen.
#include <cmath>

#include "art.h"

namespace {

// Letters built from strokes in design units: baseline y = 0, x-height 40,
// ascenders 60, stroke half-width kT. The word is later scaled to the frame.
constexpr float kT = 4.5f;
constexpr float kX = 40, kAsc = 60;

Shape roundBox(float x, float y0, float w, float h) { return outline(box(x, y0, w, h, w / 2), 2 * kT); }
Shape below(float y) { return box(-1000, y, 4000, 2000); }
Shape above(float y) { return box(-1000, y - 2000, 4000, 2000); }
Shape rightOf(float x) { return box(x, -1000, 2000, 4000); }
Shape leftOf(float x) { return box(x - 2000, -1000, 2000, 4000); }

// Each letter returns its shape and advances the pen by its width.
Shape letter(char ch, float& pen) {
  float x = pen;
  Shape s;
  float w = 24;
  switch (ch) {
    case 'W':
      w = 38;
      s = polyline({{x, -kAsc}, {x + 9, 0}, {x + 19, -kX}, {x + 29, 0}, {x + 38, -kAsc}}, kT);
      break;
    case 'e':
      s = unite(subtract(roundBox(x, -kX, w, kX), intersect(rightOf(x + w / 2), intersect(below(-kX / 2 + kT), above(-9)))),
                capsule(x + kT / 2, -kX / 2, x + w - kT / 2, -kX / 2, kT * 0.85f));
      break;
    case 'n':
      w = 22;
      s = unite(unite(capsule(x, -kX, x, 0, kT), capsule(x + w, -kX / 2, x + w, 0, kT)),
                intersect(roundBox(x, -kX, w, kX), above(-kX / 2)));
      break;
    case 'd':
      s = unite(roundBox(x, -kX, w, kX), capsule(x + w, -kAsc, x + w, 0, kT));
      break;
    case 'l':
      w = 2;
      s = capsule(x + 1, -kAsc, x + 1, 0, kT);
      break;
    case 'f':
      w = 16;
      s = unite(unite(capsule(x + 4, -kAsc + 12, x + 4, 0, kT), capsule(x - 3, -kX, x + 14, -kX, kT * 0.85f)),
                intersect(intersect(roundBox(x + 4, -kAsc, 24, 30), above(-kAsc + 12)), leftOf(x + 18)));
      break;
    case 'o':
      s = roundBox(x, -kX, w, kX);
      break;
    default: {  // s: two half loops
      w = 20;
      float mid = -kX / 2;
      Shape top = subtract(roundBox(x, -kX, w, kX / 2 + kT), intersect(rightOf(x + w / 2), below(-kX + kX / 4 + 2)));
      Shape bot = subtract(roundBox(x, mid - kT, w, kX / 2 + kT), intersect(leftOf(x + w / 2), above(mid + kX / 4 - 2)));
      s = unite(intersect(top, above(mid + 1)), intersect(bot, below(mid - 1)));
      break;
    }
  }
  pen += w + 2 * kT + 5;
  return s;
}

// Scales a shape about the origin, then moves it.
Shape placed(Shape s, float k, float dx, float dy) {
  return {[s, k, dx, dy](float x, float y) { return s.dist((x - dx) / k, (y - dy) / k) * k; }, s.x0 * k + dx,
          s.y0 * k + dy, s.x1 * k + dx, s.y1 * k + dy};
}

void titleLogo(Painter& p, int) {
  float pen = 0;
  Shape word = letter('W', pen);
  for (char ch : std::string("endlefoss")) word = unite(word, letter(ch, pen));
  float width = pen - 5;
  float k = 232.0f / width;
  Shape w = placed(word, k, 128 - (width - 2 * kT) * k / 2, 84);
  // Ledge under the word.
  Shape ledge = box(30, 96, 196, 9, 4.5f);
  p.fill(moved(grow(ledge, 2), 2, 3), rgb(0, 0, 40, 140));
  p.fill(grow(ledge, 2), rgb(20, 20, 60));
  p.fill(ledge, [](float, float y) { return mix(rgb(140, 230, 255), rgb(40, 120, 200), (y - 96) / 9); });
  for (int i = 0; i < 6; ++i) p.fill(circle(48 + i * 32, 100.5f, 1.6f), rgb(230, 250, 255));
  p.fill(moved(grow(w, 3), 3, 4), rgb(0, 0, 40, 150));
  p.fill(grow(w, 3), rgb(30, 16, 50));
  p.fill(w, [](float, float y) { return mix(rgb(255, 248, 150), rgb(250, 120, 40), std::clamp((y - 30) / 54, 0.0f, 1.0f)); });
  p.fill(subtract(w, moved(w, 0, 1.5f)), rgb(255, 255, 230, 200));
}

void studioLogo(Painter& p, int) {
  const float c = 128;
  p.fill(circle(c, c + 4, 118), rgb(0, 0, 0, 90));
  p.fill(circle(c, c, 118), rgb(25, 35, 70));
  p.fill(ring(c, c, 104, 10), rgb(250, 250, 245));
  p.fill(circle(c, c, 96), [](float, float y) { return mix(rgb(60, 180, 200), rgb(30, 100, 150), (y - 32) / 192); });
  // Ground line and the bird.
  Shape ground = intersect(circle(c, c, 96), box(0, 176, 256, 80));
  p.fill(ground, rgb(25, 35, 70));
  const Rgba white = rgb(255, 255, 250), dark = rgb(25, 35, 70);
  p.fill(capsule(118, 150, 112, 178, 3.2f), white);
  p.fill(capsule(134, 150, 140, 178, 3.2f), white);
  Shape body = rotated(box(78, 98, 104, 58, 29), 130, 127, -12);
  Shape head = circle(160, 86, 22);
  Shape tail = polygon({{84, 128}, {52, 150}, {88, 146}});
  Shape beak = polygon({{176, 80}, {206, 90}, {176, 96}});
  Shape bird = unite(unite(body, head), unite(tail, beak));
  p.fill(grow(bird, 5), dark);
  p.fill(bird, white);
  p.fill(polyline({{98, 122}, {126, 112}, {152, 124}}, 4), rgb(60, 180, 200));  // wing line
  p.fill(circle(166, 82, 5.5f), dark);
  p.fill(circle(167.5f, 80.5f, 1.8f), white);
}

}  // namespace

Sheet makeTitleLogo() { return drawnSheet({"logo", 256, 128, 1, 1, Colouring::Full}, titleLogo); }

Sheet makeStudioLogo() { return drawnSheet({"common/PlovLogo", 256, 256, 1, 1, Colouring::Full}, studioLogo); }
