// Signed distance shapes and their anti-aliased rasteriser.
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;

// The point is projected onto AB with t clamped to [0, 1], so points beyond an end measure to that
// end; a zero-length segment measures to A.
float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  float vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
  float len2 = vx * vx + vy * vy;
  float t = len2 > 0 ? std::clamp((wx * vx + wy * vy) / len2, 0.0f, 1.0f) : 0.0f;
  float dx = wx - vx * t, dy = wy - vy * t;
  return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

// y grows downward, so 0 degrees points up and angles run clockwise: 90 degrees gives (cx + r,
// cy).
Vec2 onCircle(float cx, float cy, float r, float degrees) {
  float a = degrees * kPi / 180.0f;
  return {cx + std::sin(a) * r, cy - std::cos(a) * r};
}

Shape circle(float cx, float cy, float r) {
  // The distance is how far the point lies from the centre minus the radius, and the bound is the
  // enclosing square.
  return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r, cy + r};
}

Shape ring(float cx, float cy, float r, float thickness) {
  float h = thickness / 2;
  // The distance is measured to the centre circle, minus half the thickness. With r = 10 and
  // thickness 2, points between radius 9 and 11 come out negative.
  return {[=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - h; }, cx - r - h, cy - r - h,
          cx + r + h, cy + r + h};
}

Shape box(float x, float y, float w, float h, float radius) {
  // hx and hy are the half-extents of the inner rectangle, shrunk by the radius; subtracting
  // radius at the end rounds the corners back out to the full w x h.
  float cx = x + w / 2, cy = y + h / 2, hx = w / 2 - radius, hy = h / 2 - radius;
  return {[=](float px, float py) {
            float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
            float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
            // Outside the box, the distance is the length of the positive overshoot; inside, it is
            // the larger of the two negative components, which is the distance to the nearest
            // side.
            return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - radius;
          },
          x, y, x + w, y + h};
}

Shape capsule(float ax, float ay, float bx, float by, float r) {
  return {[=](float x, float y) { return segmentDistance(x, y, ax, ay, bx, by) - r; }, std::min(ax, bx) - r,
          std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r};
}

Shape polygon(std::vector<Vec2> pts) {
  Shape s;
  // Bounds are seeded from the first point, so pts must not be empty.
  s.x0 = s.x1 = pts[0].x;
  s.y0 = s.y1 = pts[0].y;
  for (const Vec2& p : pts) {
    s.x0 = std::min(s.x0, p.x), s.x1 = std::max(s.x1, p.x);
    s.y0 = std::min(s.y0, p.y), s.y1 = std::max(s.y1, p.y);
  }
  s.dist = [pts](float x, float y) {
    float d = 1e9f;
    bool inside = false;
    // j trails i, starting at the last point, so the edge from the last point back to the first
    // closes the polygon.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const Vec2 &a = pts[i], &b = pts[j];
      d = std::min(d, segmentDistance(x, y, a.x, a.y, b.x, b.y));
      // An even-odd ray cast towards +x toggles inside at each edge crossing. The first test
      // guarantees a.y != b.y, so the division never divides by zero.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    // The magnitude is the nearest-edge distance; the crossing parity supplies the sign.
    return inside ? -d : d;
  };
  return s;
}

Shape polyline(const std::vector<Vec2>& pts, float r) {
  // At least two points are needed; each consecutive pair becomes a capsule of radius r, and they
  // are united.
  Shape s = capsule(pts[0].x, pts[0].y, pts[1].x, pts[1].y, r);
  for (size_t i = 2; i < pts.size(); ++i) s = unite(s, capsule(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, r));
  return s;
}

Shape arc(float cx, float cy, float r, float a0, float a1, float thickness) {
  std::vector<Vec2> pts;
  // Roughly one segment is used per 6 degrees, with at least 2: a 90-degree arc gets 15 segments,
  // which is 16 points.
  int steps = std::max(2, int(std::fabs(a1 - a0) / 6.0f));
  for (int i = 0; i <= steps; ++i) pts.push_back(onCircle(cx, cy, r, a0 + (a1 - a0) * i / steps));
  return polyline(pts, thickness / 2);
}

Shape unite(Shape a, Shape b) {
  // A union takes the smaller distance, and its bound covers both bounds.
  return {[a, b](float x, float y) { return std::min(a.dist(x, y), b.dist(x, y)); }, std::min(a.x0, b.x0),
          std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Shape subtract(Shape a, Shape b) {
  // Removing b can only shrink a, so a's bound still holds.
  return {[a, b](float x, float y) { return std::max(a.dist(x, y), -b.dist(x, y)); }, a.x0, a.y0, a.x1, a.y1};
}

Shape intersect(Shape a, Shape b) {
  // An intersection lies within both shapes, so the overlap of the two bounds is enough.
  return {[a, b](float x, float y) { return std::max(a.dist(x, y), b.dist(x, y)); }, std::max(a.x0, b.x0),
          std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Shape grow(Shape s, float amount) {
  // Shifting the zero level grows the shape by amount in every direction, so the bound grows by
  // the same amount.
  return {[s, amount](float x, float y) { return s.dist(x, y) - amount; }, s.x0 - amount, s.y0 - amount,
          s.x1 + amount, s.y1 + amount};
}

Shape outline(Shape s, float width) {
  float h = width / 2;
  // The band reaches h on either side of the edge, so the bound grows by h.
  return {[s, h](float x, float y) { return std::fabs(s.dist(x, y)) - h; }, s.x0 - h, s.y0 - h, s.x1 + h, s.y1 + h};
}

Shape moved(Shape s, float dx, float dy) {
  // The shape is sampled at the point minus the offset, which moves it by plus the offset.
  return {[s, dx, dy](float x, float y) { return s.dist(x - dx, y - dy); }, s.x0 + dx, s.y0 + dy, s.x1 + dx,
          s.y1 + dy};
}

Shape rotated(Shape s, float cx, float cy, float degrees) {
  float a = degrees * kPi / 180.0f, c = std::cos(a), sn = std::sin(a);
  float rad = 0;
  for (float x : {s.x0, s.x1})
    for (float y : {s.y0, s.y1}) rad = std::max(rad, std::hypot(x - cx, y - cy));
  return {[s, cx, cy, c, sn](float x, float y) {
            float dx = x - cx, dy = y - cy;
            // Each sample point is rotated backwards about (cx, cy) before the original shape is
            // queried.
            return s.dist(cx + dx * c + dy * sn, cy - dx * sn + dy * c);
          },
          cx - rad, cy - rad, cx + rad, cy + rad};
}

Painter::Painter(Canvas& canvas, float scale, int ox, int oy) : c_(canvas), scale_(scale), ox_(ox), oy_(oy) {}

void Painter::fill(const Shape& s, Rgba c) {
  fill(s, [c](float, float) { return c; });
}

void Painter::fill(const Shape& s, const std::function<Rgba(float, float)>& paint) {
  // The factor-1 bound is scaled to canvas pixels and padded by one pixel so the anti-aliased
  // fringe is included.
  int px0 = int(std::floor(s.x0 * scale_)) - 1, py0 = int(std::floor(s.y0 * scale_)) - 1;
  int px1 = int(std::ceil(s.x1 * scale_)) + 1, py1 = int(std::ceil(s.y1 * scale_)) + 1;
  for (int py = py0; py <= py1; ++py)
    for (int px = px0; px <= px1; ++px) {
      if (!c_.inside(px + ox_, py + oy_)) continue;
      // Each pixel is sampled at its centre, converted back to factor-1 units.
      float x = (px + 0.5f) / scale_, y = (py + 0.5f) / scale_;
      // The distance times the scale is in canvas pixels, and coverage ramps from 1 half a pixel
      // inside to 0 half a pixel outside. At scale 2, a distance of -0.1 gives 0.5 + 0.2 = 0.7.
      float cover = std::clamp(0.5f - s.dist(x, y) * scale_, 0.0f, 1.0f);
      if (cover > 0) c_.blend(px + ox_, py + oy_, paint(x, y), cover);
    }
}

void Painter::fillShadowed(const Shape& s, Rgba c, Rgba shadow, float dx, float dy) {
  // The shadow is filled first so the shape covers it where they overlap.
  fill(moved(s, dx, dy), shadow);
  fill(s, c);
}

void Painter::pixel(int x, int y, Rgba c) {
  // The block side is the scale truncated to an integer, so a scale of 2 gives a 2 x 2 block.
  int s = int(scale_);
  for (int j = 0; j < s; ++j)
    for (int i = 0; i < s; ++i) c_.blend(ox_ + x * s + i, oy_ + y * s + j, c);
}
