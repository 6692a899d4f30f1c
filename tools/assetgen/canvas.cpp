// Pixel storage and compositing for the generator's pictures.
#include "canvas.h"

#include <algorithm>
#include <cmath>

// Rounds to the nearest integer and clamps to 0..255, so overshoot from interpolation or blending
// saturates instead of wrapping; 255.6 gives 255.
static uint8_t clampByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 255.0f))); }

// Keeps the colour channels and replaces only the alpha.
Rgba withAlpha(Rgba c, int a) { return rgb(c.r, c.g, c.b, a); }

Rgba mix(Rgba a, Rgba b, float t) {
  return Rgba{clampByte(a.r + (b.r - a.r) * t), clampByte(a.g + (b.g - a.g) * t),
              clampByte(a.b + (b.b - a.b) * t), clampByte(a.a + (b.a - a.a) * t)};
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h)) {}

// Reads outside the canvas return kClear, so crop and draw may run past the edges.
Rgba Canvas::get(int x, int y) const { return inside(x, y) ? px_[size_t(y) * w_ + x] : kClear; }

void Canvas::set(int x, int y, Rgba c) {
  if (inside(x, y)) px_[size_t(y) * w_ + x] = c;
}

// Straight-alpha source-over. A source at alpha 128 over an opaque pixel gives sa ≈ 0.502 and oa =
// 1, so each channel becomes about half source and half destination.
void Canvas::blend(int x, int y, Rgba c, float coverage) {
  if (!inside(x, y) || coverage <= 0.0f) return;
  Rgba& d = px_[size_t(y) * w_ + x];
  float sa = c.a / 255.0f * std::min(coverage, 1.0f);
  float da = d.a / 255.0f;
  float oa = sa + da * (1.0f - sa);
  // Both pixels are fully transparent, so the result stays clear and the division by oa is
  // skipped.
  if (oa <= 0.0f) {
    d = kClear;
    return;
  }
  auto channel = [&](uint8_t s, uint8_t dc) { return clampByte((s * sa + dc * da * (1.0f - sa)) / oa); };
  d = Rgba{channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b), clampByte(oa * 255.0f)};
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) set(i, j, c);
}

void Canvas::blendRect(int x, int y, int w, int h, Rgba c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) blend(i, j, c);
}

void Canvas::draw(const Canvas& src, int x, int y, bool flipX) {
  for (int j = 0; j < src.h_; ++j)
    for (int i = 0; i < src.w_; ++i) {
      Rgba c = src.get(flipX ? src.w_ - 1 - i : i, j);
      if (c.a) blend(x + i, y + j, c);
    }
}

// Alpha is copied too, so transparent source pixels erase what was there.
void Canvas::paste(const Canvas& src, int x, int y) {
  for (int j = 0; j < src.h_; ++j)
    for (int i = 0; i < src.w_; ++i) set(x + i, y + j, src.get(i, j));
}

Canvas Canvas::crop(int x, int y, int w, int h) const {
  Canvas out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.set(i, j, get(x + i, y + j));
  return out;
}

Canvas Canvas::scaled(int factor) const {
  Canvas out(w_ * factor, h_ * factor);
  // Each output pixel takes the source pixel at (i / factor, j / factor); with factor 2, outputs 0
  // and 1 both read source 0.
  for (int j = 0; j < out.h_; ++j)
    for (int i = 0; i < out.w_; ++i) out.px_[size_t(j) * out.w_ + i] = px_[size_t(j / factor) * w_ + i / factor];
  return out;
}

Canvas Canvas::tinted(Rgba c) const {
  Canvas out = *this;
  // Only r, g and b are multiplied and alpha is kept: white becomes c, and grey 170 under a
  // channel of 128 becomes 170 * 128 / 255 = 85.
  for (Rgba& p : out.px_) {
    p.r = uint8_t(p.r * c.r / 255);
    p.g = uint8_t(p.g * c.g / 255);
    p.b = uint8_t(p.b * c.b / 255);
  }
  return out;
}
