// An RGBA picture in memory with the few pixel operations the art needs:
// straight-alpha colours, source-over blending, blits and nearest-neighbour
// scaling. Everything the generator draws ends up in one of these.
#pragma once

#include <cstdint>
#include <vector>

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba rgb(int r, int g, int b, int a = 255) {
  return Rgba{uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
}
constexpr Rgba kClear{0, 0, 0, 0};

// Grey level with full alpha: the tinted sheets are drawn only in these.
constexpr Rgba grey(int v, int a = 255) { return rgb(v, v, v, a); }

Rgba withAlpha(Rgba c, int a);
Rgba mix(Rgba a, Rgba b, float t);

class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h);

  int width() const { return w_; }
  int height() const { return h_; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

  Rgba get(int x, int y) const;
  void set(int x, int y, Rgba c);
  // Source-over with an extra coverage factor 0..1 (used by anti-aliasing).
  void blend(int x, int y, Rgba c, float coverage = 1.0f);
  void fillRect(int x, int y, int w, int h, Rgba c);
  void blendRect(int x, int y, int w, int h, Rgba c);

  // Draws src with its top-left at (x, y), blending; flipX mirrors it.
  void draw(const Canvas& src, int x, int y, bool flipX = false);
  // Copies pixels verbatim (no blending).
  void paste(const Canvas& src, int x, int y);
  Canvas crop(int x, int y, int w, int h) const;
  Canvas scaled(int factor) const;  // nearest neighbour
  // Multiplies every pixel's colour by c (the way the game tints sheets).
  Canvas tinted(Rgba c) const;

  const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(px_.data()); }

 private:
  int w_ = 0, h_ = 0;
  std::vector<Rgba> px_;
};
