// Obbin, the hero: 16 x 32 frames facing right, full colour. Frame 0 stands,
// 1 jumps, 8..15 walk (an eight-picture cycle); every other frame repeats the
// stance. The body is assembled from a drawn head and limbs posed by angle,
// then outlined, so the walk cycle stays consistent from frame to frame.
#include <cmath>

#include "art.h"
#include "pixelart.h"

namespace {

constexpr float kPi = 3.14159265f;
const Rgba kEdge = rgb(27, 20, 40);

const Palette kPal = {
    {'K', kEdge},          {'S', rgb(246, 190, 140)}, {'s', rgb(206, 142, 100)}, {'H', rgb(150, 80, 40)},
    {'G', rgb(60, 180, 90)}, {'g', rgb(30, 120, 60)},   {'Y', rgb(255, 220, 70)},  {'W', rgb(255, 255, 255)},
    {'R', rgb(220, 60, 60)}, {'r', rgb(160, 36, 40)},   {'B', rgb(70, 96, 220)},   {'b', rgb(44, 60, 150)},
    {'F', rgb(120, 70, 36)}, {'f', rgb(80, 44, 24)},
};

// Head and beanie, no outer edge (the outline pass adds it).
const Grid kHead = {
    ".......YY.......",  //
    "......YYYY......",  //
    ".....GGYYGG.....",  //
    "....GGGGGGGG....",  //
    "...GGGGGGGGGG...",  //
    "...gggggggggg...",  //
    "...HSSSSSSSSS...",  //
    "...HHSSSSSWKS...",  //
    "...HSSSSSSWKS...",  //
    "...HSSSSSSSSSS..",  //
    "....sSSSSSKKS...",  //
    ".....sSSSSSS....",  //
};

struct Pose {
  int bob = 0;                    // body lifted this many pixels
  float nearFoot = 9, farFoot = 6;  // foot x
  int nearLift = 0, farLift = 0;  // foot raised
  float nearArm = 0, farArm = 0;  // degrees from hanging straight down, + forward
};

void stamp(Canvas& c, int x, int y, int w, int h, Rgba col) { c.fillRect(x, y, w, h, col); }

void leg(Canvas& c, int hipX, int hipY, float footX, int footY, Rgba cloth, Rgba boot, Rgba bootDark) {
  for (int y = hipY; y <= footY - 2; ++y) {
    float t = float(y - hipY) / float(footY - 2 - hipY);
    int x = int(std::lround(hipX + (footX - hipX) * t));
    stamp(c, x - 1, y, 3, 1, cloth);
  }
  int fx = int(std::lround(footX));
  stamp(c, fx - 1, footY - 1, 5, 2, boot);
  stamp(c, fx - 1, footY, 5, 1, bootDark);
}

// An arm hanging from the shoulder at an angle; a seam colour, when given,
// rims it so it reads in front of a shirt of the same cloth.
void arm(Canvas& c, int sx, int sy, float degrees, Rgba cloth, Rgba hand, const Rgba* seam = nullptr) {
  float a = degrees * kPi / 180.0f;
  float dx = std::sin(a), dy = std::cos(a);
  auto at = [&](int k, int grow, Rgba col) {
    int x = int(std::lround(sx + dx * k)), y = int(std::lround(sy + dy * k));
    stamp(c, x - grow, y - grow, 2 + 2 * grow, 2 + 2 * grow, col);
  };
  if (seam)
    for (int k = 1; k <= 5; ++k) at(k, 1, *seam);
  for (int k = 0; k <= 5; ++k) at(k, 0, cloth);
  at(6, 0, hand);
}

Canvas drawHero(const Pose& p) {
  Canvas c(16, 32);
  const Rgba S = kPal.at('S'), R = kPal.at('R'), r = kPal.at('r'), B = kPal.at('B'), b = kPal.at('b');
  const Rgba F = kPal.at('F'), f = kPal.at('f'), Y = kPal.at('Y'), s = kPal.at('s');
  int top = 1 - p.bob;
  // Far limbs first, in darker cloth, so the near ones read in front.
  arm(c, 7, top + 14, p.farArm, r, s);
  leg(c, 7, top + 21, p.farFoot, 30 - p.farLift, b, f, f);
  // Torso: neck, scarf, shirt, trousers.
  stamp(c, 6, top + 12, 4, 1, s);
  stamp(c, 5, top + 13, 6, 1, Y);
  stamp(c, 5, top + 14, 6, 5, R);
  stamp(c, 5, top + 14, 1, 5, r);
  stamp(c, 5, top + 19, 6, 3, B);
  stamp(c, 5, top + 19, 6, 1, b);
  leg(c, 8, top + 21, p.nearFoot, 30 - p.nearLift, B, F, f);
  drawGrid(c, 0, top, kHead, kPal);
  arm(c, 8, top + 14, p.nearArm, R, S, &r);
  outlineSprite(c, kEdge);
  return c;
}

Pose walkPose(int step) {
  float t = 2 * kPi * step / 8.0f;
  Pose p;
  p.nearFoot = 8 + 3.5f * std::sin(t);
  p.farFoot = 7 - 3.5f * std::sin(t);
  p.nearLift = int(std::lround(std::max(0.0f, std::cos(t)) * 2));
  p.farLift = int(std::lround(std::max(0.0f, -std::cos(t)) * 2));
  p.nearArm = -40 * std::sin(t);
  p.farArm = 40 * std::sin(t);
  p.bob = std::fabs(std::sin(t)) < 0.5f ? 1 : 0;
  return p;
}

Pose jumpPose() {
  Pose p;
  p.nearFoot = 11, p.nearLift = 3;
  p.farFoot = 5, p.farLift = 1;
  p.nearArm = 150, p.farArm = -50;
  return p;
}

}  // namespace

Sheet makeHero() {
  return pixelSheet({"Obbin", 16, 32, 32, 8, Colouring::Full}, [](Canvas& frame, int i) {
    Pose pose = i == 1 ? jumpPose() : (i >= 8 && i <= 15) ? walkPose(i - 8) : Pose{};
    frame.paste(drawHero(pose), 0, 0);
  });
}
