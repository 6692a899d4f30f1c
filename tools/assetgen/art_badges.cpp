// Badge medals (BadgesA), 64 x 64, full colour: a ribbon and a rimmed disc
// with an emblem. Frame 0 is the test medal (a tick on silver); the other
// frames combine eight emblems with eight metal and ribbon colours so each
// badge is different.
#include "art.h"

namespace {

Shape star(float cx, float cy, float r, int points) {
  std::vector<Vec2> pts;
  // Vertices alternate between the full radius and 0.45 of it, 180/points degrees apart, so five
  // points give ten vertices 36 degrees apart.
  for (int i = 0; i < points * 2; ++i) pts.push_back(onCircle(cx, cy, i % 2 ? r * 0.45f : r, i * 180.0f / points));
  return polygon(pts);
}

Shape emblem(int kind) {
  // Centred on the medal's disc at (32, 38) so every emblem sits in its middle.
  const float cx = 32, cy = 38;
  switch (kind) {
    case 0: return star(cx, cy, 12, 5);
    case 1: return unite(unite(circle(cx - 5, cy - 3, 6), circle(cx + 5, cy - 3, 6)),
                         polygon({{cx - 10.8f, cy}, {cx + 10.8f, cy}, {cx, cy + 11}}));
    case 2: return polygon({{cx + 3, cy - 13}, {cx - 8, cy + 2}, {cx - 1, cy + 2}, {cx - 4, cy + 13}, {cx + 8, cy - 3},
                            {cx + 1, cy - 3}});
    case 3: return polygon({{cx, cy - 12}, {cx + 10, cy}, {cx, cy + 12}, {cx - 10, cy}});
    case 4: return unite(box(cx - 3, cy - 11, 6, 22, 1), box(cx - 11, cy - 3, 22, 6, 1));
    case 5: return ring(cx, cy, 8, 4);
    case 6: return polygon({{cx - 11, cy + 7}, {cx - 11, cy - 8}, {cx - 5, cy - 2}, {cx, cy - 11}, {cx + 5, cy - 2},
                            {cx + 11, cy - 8}, {cx + 11, cy + 7}});
    default: return star(cx, cy, 12, 8);
  }
}

void medal(Painter& p, int i) {
  const Rgba metals[8][2] = {{rgb(250, 210, 80), rgb(170, 120, 20)},  {rgb(225, 230, 240), rgb(130, 140, 160)},
                             {rgb(230, 150, 90), rgb(140, 70, 30)},   {rgb(120, 230, 200), rgb(30, 130, 110)},
                             {rgb(250, 150, 200), rgb(160, 50, 110)}, {rgb(160, 190, 255), rgb(50, 80, 170)},
                             {rgb(200, 240, 110), rgb(90, 140, 30)},  {rgb(255, 120, 100), rgb(160, 40, 30)}};
  const Rgba ribbons[8] = {rgb(200, 40, 50), rgb(40, 90, 200), rgb(40, 160, 80), rgb(140, 60, 180),
                           rgb(230, 130, 30), rgb(30, 150, 170), rgb(90, 90, 100), rgb(220, 200, 40)};
  int n = i - 1;  // badges 1..63: emblem, metal and ribbon each step differently
  // Emblem is n % 8 and metal n / 8, so no two badges share both; the ribbon adds the metal index,
  // so it shifts within each metal group. For example, badge 9 gives n = 8: emblem 0, metal 1,
  // ribbon 1. Badge 0 is fixed at metal 1 and ribbon 6.
  int metal = i == 0 ? 1 : n / 8 % 8, ribbon = i == 0 ? 6 : (n + n / 8) % 8;
  Rgba rc = ribbons[ribbon];
  // Ribbon strips are painted first, so the disc, whose top is at y 17, covers their lower ends;
  // the right strip is 30% darker.
  p.fill(polygon({{18, 2}, {30, 2}, {36, 24}, {26, 26}}), rc);
  p.fill(polygon({{46, 2}, {34, 2}, {28, 24}, {38, 26}}), mix(rc, rgb(0, 0, 0), 0.3f));
  // A translucent disc 1.5 px lower, drawn before the rim, leaves only a shadow below it.
  p.fill(circle(32, 39.5f, 21), rgb(0, 0, 0, 100));
  p.fill(circle(32, 38, 21), metals[metal][1]);
  p.fill(circle(32, 38, 18), metals[metal][0]);
  p.fill(ring(32, 38, 15, 1), metals[metal][1]);
  Shape e = i == 0 ? polyline({{23, 38}, {30, 45}, {42, 30}}, 3) : emblem(n % 8);
  // A darker copy of the emblem, offset by (0.8, 1.2), is painted under it as a drop shadow.
  p.fill(moved(e, 0.8f, 1.2f), mix(metals[metal][1], rgb(0, 0, 0), 0.3f));
  p.fill(e, i == 0 ? rgb(40, 170, 60) : rgb(255, 255, 250));
}

}  // namespace

Sheet makeBadges() { return drawnSheet({"BadgesA", 64, 64, 64, 8, Colouring::Full}, medal); }
