// Helpers shared by several sheets: the game's ink colours and the sprite
// outline pass.
#include "art.h"

// Supplies numbered ink colours and a one-pixel sprite outline; inkColour gives entry n for 1..8,
// otherwise grey entry 0.
Rgba inkColour(int n) {
  static const Rgba inks[9] = {rgb(100, 100, 100), rgb(255, 80, 80),  rgb(255, 175, 80),
                               rgb(255, 255, 80),  rgb(80, 255, 80),  rgb(80, 255, 255),
                               rgb(120, 120, 255), rgb(255, 80, 255), rgb(255, 255, 255)};
  return (n >= 1 && n <= 8) ? inks[n] : inks[0];
}

void outlineSprite(Canvas& c, Rgba edge) {
  // Reads a copy so edge pixels set here never seed further outline.
  Canvas src = c;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      // Only fully clear pixels gain an edge.
      if (src.get(x, y).a) continue;
      bool touches = src.get(x - 1, y).a > 127 || src.get(x + 1, y).a > 127 || src.get(x, y - 1).a > 127 ||
                     src.get(x, y + 1).a > 127;
      if (touches) c.set(x, y, edge);
    }
}
