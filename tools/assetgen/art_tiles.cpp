// Level tiles (IckleBriks), 16 x 16, white and greys for the game to tint.
// Frame 2 is the wall. Floors come in pairs: frame n (n < 24) is a floor
// design and frame 47 - n the same design cracked, which the game draws
// faded as the crumbling floor. Every floor tiles seamlessly left to right
// and hangs from the top of its cell, since the hero stands on that edge.
// Frame 45 (the wall's partner) and 48..63 are spare blocks.
#include <cmath>

#include "art.h"
#include "rng.h"

namespace {

const Rgba W = grey(255), L = grey(215), M = grey(170), D = grey(120), K = grey(60);

// Pixel access that wraps horizontally, so designs tile by construction.
struct Tile {
  Canvas& c;
  void put(int x, int y, Rgba col) { c.set(((x % 16) + 16) % 16, y, col); }
  void hline(int x, int y, int w, Rgba col) {
    for (int i = 0; i < w; ++i) put(x + i, y, col);
  }
  void vline(int x, int y, int h, Rgba col) {
    for (int j = 0; j < h; ++j) put(x, y + j, col);
  }
  void rect(int x, int y, int w, int h, Rgba col) {
    for (int j = 0; j < h; ++j) hline(x, y + j, w, col);
  }
  // A raised block: light top and left edges, dark bottom and right.
  void bevel(int x, int y, int w, int h, Rgba face = M) {
    rect(x, y, w, h, face);
    hline(x, y, w, W);
    vline(x, y, h, L);
    hline(x, y + h - 1, w, K);
    vline(x + w - 1, y + 1, h - 1, D);
  }
  void disc(float cx, float cy, float r, Rgba col) {
    for (int y = 0; y < 16; ++y)
      for (int x = -8; x < 24; ++x)
        if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) <= r) put(x, y, col);
  }
};

void bricks(Tile& t, int rows, int h) {
  for (int r = 0; r < rows; ++r)
    for (int b = 0; b < 2; ++b) t.bevel(b * 8 + (r % 2) * 4, r * h, 8, h);
}

void drawFloor(Tile& t, int motif) {
  Rng rng(uint32_t(1000 + motif));
  switch (motif) {
    case 0: bricks(t, 2, 4); break;
    case 1:  // cobbles
      t.rect(0, 0, 16, 8, D);
      for (float cx : {2.5f, 8.0f, 13.5f}) t.disc(cx, 3.0f, 2.8f, L), t.disc(cx - 0.5f, 2.5f, 1.2f, W);
      for (float cx : {5.5f, 11.0f, 16.5f}) t.disc(cx, 6.0f, 2.3f, M);
      t.hline(0, 0, 16, W);
      break;
    case 3:  // planks with grain and nails
      t.rect(0, 0, 16, 6, L);
      t.hline(0, 0, 16, W);
      t.hline(0, 5, 16, K);
      t.vline(7, 0, 6, D);
      t.hline(2, 2, 3, M), t.hline(10, 3, 4, M), t.hline(1, 4, 2, M);
      t.put(5, 1, K), t.put(9, 1, K);
      break;
    case 4:  // girder: two rails and a zigzag truss
      t.rect(0, 0, 16, 2, W);
      t.rect(0, 7, 16, 2, M);
      for (int i = 0; i < 16; ++i) t.put(i, 2 + std::abs((i % 8) - 4), L), t.put(i + 1, 2 + std::abs((i % 8) - 4), D);
      t.put(0, 1, L), t.put(8, 1, L);
      break;
    case 5:  // grass on earth
      t.rect(0, 2, 16, 8, D);
      t.hline(0, 2, 16, W);
      t.hline(0, 3, 16, L);
      for (int i = 0; i < 16; i += 3) t.put(i, 1, W), t.put(i + 1, 0, L), t.put(i, 4, L);
      for (int i = 0; i < 6; ++i) t.put(rng.below(16), 5 + rng.below(4), M);
      t.hline(0, 9, 16, K);
      break;
    case 6:  // riveted plate
      t.bevel(0, 0, 16, 6, L);
      t.put(3, 2, K), t.put(3, 3, W), t.put(12, 2, K), t.put(12, 3, W);
      break;
    case 7:  // rope bridge: slats on two ropes
      t.hline(0, 0, 16, M), t.hline(0, 4, 16, M);
      for (int x : {1, 5, 9, 13}) t.rect(x, 0, 3, 5, L), t.vline(x, 0, 5, W), t.vline(x + 2, 1, 4, D);
      break;
    case 8:  // pipe
      t.rect(0, 0, 16, 6, M);
      t.hline(0, 0, 16, L), t.hline(0, 1, 16, W), t.hline(0, 4, 16, D), t.hline(0, 5, 16, K);
      t.rect(6, 0, 3, 6, L), t.vline(6, 0, 6, W), t.vline(8, 0, 6, D);
      break;
    case 9:  // two-row checker
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) t.put(x, y, ((x / 4) + (y / 4)) % 2 ? M : W);
      t.hline(0, 7, 16, K);
      break;
    case 10:  // ice with icicles
      t.rect(0, 0, 16, 5, L);
      t.hline(0, 0, 16, W), t.hline(2, 1, 4, W), t.put(11, 2, W);
      for (int x : {1, 6, 12}) t.vline(x, 5, 3, M), t.vline(x + 1, 5, 2, M);
      t.put(9, 5, M);
      break;
    case 11:  // jagged rock ledge
      for (int x = 0; x < 16; ++x) {
        int depth = 5 + int(3 * std::fabs(std::sin(x * 0.785f))) + ((x * 7) % 3 == 0);
        t.vline(x, 0, depth, x % 5 == 0 ? D : M);
        t.put(x, depth - 1, K);
      }
      t.hline(0, 0, 16, W), t.hline(0, 1, 16, L);
      break;
    case 12:  // zigzag band
      t.rect(0, 0, 16, 8, D);
      for (int x = 0; x < 16; ++x) {
        int y = 2 + std::abs((x % 8) - 4) / 2;
        t.vline(x, y, 3, W);
      }
      t.hline(0, 0, 16, L), t.hline(0, 7, 16, K);
      break;
    case 13:  // diamond studs
      t.rect(0, 0, 16, 8, M);
      for (int cx : {4, 12})
        for (int y = 0; y < 8; ++y)
          for (int x = cx - 3; x <= cx + 3; ++x)
            if (std::abs(x - cx) + std::abs(y - 4) <= 3) t.put(x, y, (x < cx && y < 4) ? W : (x >= cx && y >= 4) ? D : L);
      t.hline(0, 0, 16, W), t.hline(0, 7, 16, K);
      break;
    case 14:  // log
      t.rect(0, 0, 16, 7, M);
      t.hline(0, 0, 16, L), t.hline(0, 1, 16, W), t.hline(0, 6, 16, K);
      t.hline(3, 3, 5, D), t.hline(10, 4, 4, D), t.put(14, 2, D);
      break;
    case 15:  // grate: rail with bars
      t.rect(0, 0, 16, 2, W);
      t.hline(0, 1, 16, L);
      for (int x = 1; x < 16; x += 4) t.vline(x, 2, 7, M), t.vline(x + 1, 2, 7, D);
      t.hline(0, 9, 16, L);
      break;
    case 16:  // row of rounded studs
      t.rect(0, 4, 16, 4, D);
      for (float cx : {4.0f, 12.0f}) t.disc(cx, 4.0f, 4.0f, L), t.disc(cx - 1, 3.0f, 1.6f, W);
      t.hline(0, 7, 16, K);
      break;
    case 17:  // slab with dripping moss
      t.bevel(0, 0, 16, 6, L);
      for (int x : {2, 3, 7, 11, 12, 13}) t.vline(x, 6, 1 + (x * 5) % 3, M);
      break;
    case 18:  // cloud puffs
      for (float cx : {0.0f, 5.5f, 10.5f, 16.0f}) t.disc(cx, 4.0f, 3.6f, L);
      for (float cx : {3.0f, 8.0f, 13.0f}) t.disc(cx, 3.0f, 3.0f, W);
      t.hline(0, 7, 16, M);
      break;
    case 19:  // tech panel with lights
      t.bevel(0, 0, 16, 7, M);
      t.rect(3, 2, 10, 3, K);
      t.put(5, 3, W), t.put(8, 3, L), t.put(11, 3, W);
      break;
    case 20:  // fish scales
      t.rect(0, 0, 16, 8, D);
      for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 3; ++i) t.disc(i * 8.0f + (r % 2) * 4.0f, r * 4.0f + 1.0f, 3.5f, r ? M : L);
      t.hline(0, 0, 16, W), t.hline(0, 7, 16, K);
      break;
    case 21:  // thin rail on posts
      t.rect(0, 0, 16, 3, W);
      t.hline(0, 2, 16, D);
      t.vline(4, 3, 5, M), t.vline(12, 3, 5, M);
      break;
    case 22:  // layered sandstone
      for (int y = 0; y < 12; ++y) t.hline(0, y, 16, (y / 3) % 2 ? M : L);
      t.hline(0, 0, 16, W);
      for (int i = 0; i < 5; ++i) t.put(rng.below(16), 1 + rng.below(10), D);
      t.hline(0, 11, 16, K);
      break;
    default:  // 23: solid hatched block
      t.bevel(0, 0, 16, 16, M);
      for (int i = 2; i < 14; i += 3) t.hline(2, i, 12, D);
      break;
  }
}

// The wall: a full cell of large bevelled bricks, unlike any floor.
void drawWall(Tile& t) {
  for (int r = 0; r < 4; ++r)
    for (int b = 0; b < 2; ++b) t.bevel(b * 8 + (r % 2) * 4, r * 4, 8, 4, L);
}

// Cracks and chips that turn a design into its crumbling partner: dark
// fissures wandering down, some pixels bitten out of the edges.
void crack(Canvas& c, uint32_t seed) {
  Rng rng(seed);
  for (int n = 0; n < 2; ++n) {
    int x = 3 + n * 8 + rng.below(3);
    for (int y = 0; y < 16; ++y) {
      if (c.get(x, y).a) c.set(x, y, K);
      if (rng.below(3) == 0) x += rng.below(2) ? 1 : -1;
    }
  }
  for (int x = 0; x < 16; ++x) {
    int bottom = -1;
    for (int y = 0; y < 16; ++y)
      if (c.get(x, y).a) bottom = y;
    if (bottom >= 0 && rng.below(3) == 0) c.set(x, bottom, kClear);
    if (bottom >= 1 && rng.below(5) == 0) c.set(x, bottom - 1, kClear);
  }
  for (int i = 0; i < 5; ++i) {
    int x = rng.below(16), y = rng.below(16);
    if (c.get(x, y).a) c.set(x, y, D);
  }
}

void drawSpare(Tile& t, int i) {
  t.bevel(1, 1, 14, 14, i % 2 ? L : M);
  for (int k = 0; k <= i % 4; ++k) t.rect(4 + k * 2, 7, 1, 2, K);
}

}  // namespace

Sheet makeTiles() {
  return pixelSheet({"IckleBriks", 16, 16, 64, 8, Colouring::Tinted}, [](Canvas& c, int i) {
    Tile t{c};
    if (i == 2) {
      drawWall(t);
    } else if (i == 45) {
      drawWall(t);
      crack(c, 45);
    } else if (i < 24) {
      drawFloor(t, i);
    } else if (i < 48) {
      drawFloor(t, 47 - i);
      crack(c, uint32_t(500 + i));
    } else {
      drawSpare(t, i);
    }
  });
}
