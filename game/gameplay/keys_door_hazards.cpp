// Keys, the exit door and the hazards: drawn by the frame's cell loop, each
// tested against the hero's draw position of the frame before.
//
// Keys can be taken in any stage, also while paused or during the tally; the
// door completes the level in any stage once open; hazards kill only while
// playing. The key's reach is in virtual units, the door's and the hazards'
// scale with the zoom.
#include <cmath>

#include "game/gameplay/frame_steps.h"
#include "game/gameplay/grid.h"
#include "game/myapp.h"
#include "modules/marmox/math.h"
#include "modules/marmox/random.h"

namespace {

constexpr int kKeyPoints = 100;
constexpr int kKeyBurst = 16;
constexpr float kDoorSparkleChance = 0.25f;

// Palette colours cycle every quarter second.
int ColourTick() { return bb_math_Abs(bb_app_Millisecs() / 250); }

}  // namespace

namespace gameplay {

void KeyCell(c_MyApp& app, int x, int y, float dx, float dy) {
  app.k += 1;
  const int colour = (3 * app.k + app.LevInk + 9 + ColourTick()) % 7 + 1;
  app.p_Ink(colour, 1.5f, 0);
  app.p_DrawImg(3, dx, dy, app.LevKey + 8);
  if (std::fabs(dx - app.pdx) < 12 && std::fabs(dy - app.pdy) < 18) {
    PlaySound(app, 1);
    app.Score += kKeyPoints;
    app.Grid[CellIndex(x, y) + kCellKind] = kTileEmpty;
    app.p_Poof(dx, dy, colour, kKeyBurst);
  }
}

void DoorCell(c_MyApp& app, int /*x*/, int /*y*/, float dx, float dy, float fz) {
  int colour = app.LevInk + 2;
  if (app.d == 1) {
    colour = ColourTick();
    if (bb_random_Rnd3(1) < kDoorSparkleChance) app.p_Poof(dx, dy, app.p_Rand(1, 7), 1);
  }
  app.p_Ink(colour % 7 + 1, 1.5f, 0);
  app.p_DrawImg(3, dx, dy, app.LevDoor + 16);
  if (app.d == 1 && std::fabs(dx - app.pdx) < 12 * fz && std::fabs(dy - app.pdy) < 18 * fz) app.GameStage = 3;
}

void HazardCell(c_MyApp& app, int x, int y, float dx, float dy, float fz) {
  const bool hanging = app.Grid[CellIndex(x, y) + kCellKind] == kTileCeilingHazard;
  app.p_Ink((app.LevInk + 3) % 7 + 1, 1.5f, 0);
  if (hanging) app.p_SetSize(fz, -fz);  // hangs upside down from the ceiling
  app.p_DrawImg(3, dx, dy, app.LevKill);
  const float head = hanging ? 4 * fz : 2 * fz;
  if (app.GameStage == 1 && std::fabs(dx - app.pdx) < 12 * fz && std::fabs(dy - (app.pdy - head)) < 12 * fz) {
    app.GameStage = 2;
  }
}

}  // namespace gameplay
