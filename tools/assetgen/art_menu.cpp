// Title menu pictures (menu), 256 x 256, full colour, pixel art made from
// the game's own sprites so the title shows the game as it plays.
// Frame 2 is the backdrop (drawn at 1.5 x): a night level with Obbin on a
// ledge, a key, an enemy and the exit door, fading out at its edges into the
// menu's blue; the title logo covers its top, so the action sits low.
// Frame 1 is the foreground (drawn at 2 x over it): dark ground along the
// bottom and a soft vignette, transparent elsewhere. Frames 0 and 3 are a
// glow and a pair of clouds.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "rng.h"

namespace {

void sprite(Canvas& c, const Sheet& s, int frame, int x, int y, Rgba tint = rgb(255, 255, 255)) {
  c.draw(frameOf(s, frame).tinted(tint), x, y);
}

// Fades alpha towards the frame's border so the picture has no hard edge.
void softEdges(Canvas& c, float inset, float feather) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      float d = std::min({float(x), float(y), float(c.width() - 1 - x), float(c.height() - 1 - y)}) - inset;
      float f = std::clamp(d / feather, 0.0f, 1.0f);
      Rgba p = c.get(x, y);
      c.set(x, y, withAlpha(p, int(p.a * f)));
    }
}

Canvas backdrop(const Sheet& hero, const Sheet& tiles, const Sheet& objects, const Sheet& enemies) {
  Canvas c(256, 256);
  for (int y = 0; y < 256; ++y) c.fillRect(0, y, 256, 1, mix(rgb(10, 14, 60), rgb(70, 30, 100), y / 255.0f));
  Rng rng(4242);
  for (int i = 0; i < 70; ++i) c.set(rng.below(256), rng.below(150), grey(160 + rng.below(96)));
  // Distant hills.
  for (int x = 0; x < 256; ++x) {
    int h = 150 + int(12 * std::sin(x * 0.045f) + 6 * std::sin(x * 0.13f + 1));
    c.fillRect(x, h, 1, 256 - h, rgb(35, 25, 80));
  }
  // The level: a wall column, ledges, a conveyor, spikes, key, enemies and
  // the door. The title wheel covers the lower left, so Obbin stands right.
  for (int y = 112; y < 256; y += 16) sprite(c, tiles, 2, 16, y, inkColour(6));
  for (int x = 32; x < 128; x += 16) sprite(c, tiles, 0, x, 200, inkColour(2));
  for (int x = 144; x < 240; x += 16) sprite(c, tiles, 5, x, 176, inkColour(4));
  for (int x = 64; x < 128; x += 16) sprite(c, objects, 24, x, 144, inkColour(5));
  sprite(c, objects, 0, 112, 184, inkColour(1));
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) sprite(c, objects, 17, 208 + dx * 16, 144 + dy * 16, inkColour(3));
  sprite(c, objects, 8, 134, 120, inkColour(3));
  sprite(c, objects, 9, 186, 116, inkColour(5));
  sprite(c, enemies, 33, 140, 84, inkColour(7));
  sprite(c, enemies, 4, 72, 168, inkColour(1));
  sprite(c, hero, 9, 164, 144);
  softEdges(c, 2, 24);
  return c;
}

Canvas foreground() {
  Canvas c(256, 256);
  const Rgba ground = rgb(8, 8, 30);
  for (int x = 0; x < 256; ++x) {
    int top = 222 + int(5 * std::sin(x * 0.07f) + 3 * std::sin(x * 0.21f + 2));
    c.fillRect(x, top, 1, 256 - top, ground);
    if (x % 7 == 3) c.fillRect(x, top - 3, 1, 3, ground);  // grass blades
    if (x % 11 == 5) c.fillRect(x + 1, top - 2, 1, 2, ground);
  }
  // Vignette: darkening towards the corners only.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      float d = std::hypot(x - 127.5f, y - 127.5f) / 181.0f;
      float a = std::clamp((d - 0.72f) / 0.28f, 0.0f, 1.0f) * 140;
      if (a > 0) c.blend(x, y, rgb(0, 0, 20, int(a)));
    }
  return c;
}

Canvas glow() {
  Canvas c(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      float d = std::hypot(x - 127.5f, y - 127.5f) / 128.0f;
      if (d < 1) c.set(x, y, rgb(255, 240, 200, int(90 * (1 - d) * (1 - d))));
    }
  return c;
}

Canvas clouds() {
  Canvas c(256, 256);
  const float puffs[][3] = {{60, 90, 22}, {90, 82, 28}, {120, 92, 20}, {160, 170, 18}, {186, 162, 24}, {210, 172, 16}};
  for (const auto& p : puffs)
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x)
        if (std::hypot(x - p[0], y - p[1]) < p[2] && y < p[1] + p[2] * 0.4f)
          c.set(x, y, y < p[1] - p[2] * 0.3f ? rgb(250, 250, 255, 220) : rgb(200, 205, 230, 220));
  return c;
}

}  // namespace

Sheet makeMenu(const Sheet& hero, const Sheet& tiles, const Sheet& objects, const Sheet& enemies) {
  const Canvas frames[4] = {glow(), foreground(), backdrop(hero, tiles, objects, enemies), clouds()};
  return pixelSheet({"menu", 256, 256, 4, 2, Colouring::Full}, [&](Canvas& c, int i) { c.paste(frames[i], 0, 0); });
}
