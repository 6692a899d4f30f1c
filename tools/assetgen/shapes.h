// Resolution-independent drawing: shapes are signed distance functions in
// factor-1 pixel units, and a Painter renders them anti-aliased at any
// resolution factor. Logos, buttons, icons and the test card are drawn this
// way once per factor, so the 2x and 4x files are sharp rather than enlarged.
#pragma once

#include <functional>
#include <vector>

#include "canvas.h"

struct Vec2 {
  float x = 0, y = 0;
};

// Negative inside, positive outside, in factor-1 pixels; box is a bound.
struct Shape {
  std::function<float(float, float)> dist;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

Shape circle(float cx, float cy, float r);
Shape ring(float cx, float cy, float r, float thickness);  // r is the centre line
Shape box(float x, float y, float w, float h, float radius = 0);
Shape capsule(float ax, float ay, float bx, float by, float r);  // thick segment
Shape polygon(std::vector<Vec2> pts);
Shape polyline(const std::vector<Vec2>& pts, float r);  // joined capsules
Shape arc(float cx, float cy, float r, float a0, float a1, float thickness);  // degrees, 0 = up, clockwise

Shape unite(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape grow(Shape s, float amount);      // outward by amount (negative shrinks)
Shape outline(Shape s, float width);    // a band of width centred on the edge
Shape moved(Shape s, float dx, float dy);
Shape rotated(Shape s, float cx, float cy, float degrees);

// Points on a circle, 0 degrees up, clockwise: handy for stars and gears.
Vec2 onCircle(float cx, float cy, float r, float degrees);

class Painter {
 public:
  // Draws into canvas with factor-1 coordinates multiplied by scale, offset by
  // (ox, oy) canvas pixels (the frame's corner inside its sheet).
  Painter(Canvas& canvas, float scale, int ox = 0, int oy = 0);

  void fill(const Shape& s, Rgba c);
  // Colour chosen per point (factor-1 coordinates), for gradients.
  void fill(const Shape& s, const std::function<Rgba(float, float)>& paint);
  // Same shape drawn darker and offset first: a drop shadow.
  void fillShadowed(const Shape& s, Rgba c, Rgba shadow, float dx, float dy);

  float scale() const { return scale_; }
  Canvas& canvas() { return c_; }
  // A factor-1 pixel at (x, y) as a solid block of the painter's scale.
  void pixel(int x, int y, Rgba c);

 private:
  Canvas& c_;
  float scale_;
  int ox_, oy_;
};
