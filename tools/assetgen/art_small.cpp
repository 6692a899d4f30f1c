// Two sheets the game loads but never draws, kept simple and small.
//
// parts, 8 x 8: particle shapes in white (dots, sparks, rings).
// levels, 32 x 32 at factor 1 only: little thumbnail maps, each a framed
// room with a few platforms, drawn from a seeded random walk.
#include "art.h"
#include "rng.h"

Sheet makeParticles() {
  return drawnSheet({"parts", 8, 8, 16, 4, Colouring::Tinted}, [](Painter& p, int i) {
    float r = 1.0f + (i % 4) * 0.8f;
    if (i < 4)
      p.fill(circle(4, 4, r), grey(255));
    else if (i < 8)
      p.fill(unite(capsule(4, 4 - r, 4, 4 + r, 0.6f), capsule(4 - r, 4, 4 + r, 4, 0.6f)), grey(255));
    else if (i < 12)
      p.fill(ring(4, 4, r, 0.9f), grey(255));
    else
      p.fill(polygon({{4, 4 - r}, {4 + r, 4}, {4, 4 + r}, {4 - r, 4}}), grey(230));
  });
}

Sheet makeLevelPictures() {
  return pixelSheet({"levels", 32, 32, 64, 8, Colouring::Full, true}, [](Canvas& c, int i) {
    Rng rng(uint32_t(9000 + i));
    Rgba wall = inkColour(i % 7 + 1), floor = inkColour((i + 3) % 7 + 1);
    c.fillRect(1, 1, 30, 30, rgb(20, 20, 30));
    for (int k = 0; k < 32; ++k) {
      c.set(k, 1, wall), c.set(k, 30, wall), c.set(1, k, wall), c.set(30, k, wall);
    }
    for (int y = 6; y < 28; y += 5) {
      int x = 2 + rng.below(10), len = 6 + rng.below(14);
      c.fillRect(x, y, std::min(len, 29 - x), 1, floor);
    }
    c.set(3 + rng.below(24), 4 + rng.below(20), rgb(255, 255, 120));
    c.fillRect(27, 26, 2, 3, rgb(255, 255, 255));
  });
}
