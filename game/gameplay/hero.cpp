// The hero: two cells tall, kept as the cell of his feet (px, py) plus an
// offset within it (pox, poy, about -0.5..0.5). Each frame: draw position,
// jump arc, probes into the grid around him, head bumps, side permissions,
// gravity and landing (falls, crumbling floors, conveyors), carrying into the
// next cell, drawing, and the controls.
//
// Every probe into the grid is checked against the grid's bounds: a hero who
// has jumped above the top row or dropped through a gap in the bottom row
// reads empty space (or the record the probes fall back on) instead of
// memory outside the grid. Feet below the last row are a death.
#include <cmath>

#include "game/gameplay/frame_steps.h"
#include "game/gameplay/grid.h"
#include "game/myapp.h"

namespace {

constexpr float kDegToRad = 0.0174532925f;
constexpr int kProbeFallback = 10;  // cell (1, 0): what an off-grid probe reads
constexpr float kJumpLift = 0.35f;
constexpr int kJumpStart = 8, kJumpStep = 4, kJumpEnd = 90;
constexpr float kGravity = 0.08f;
constexpr float kGravityOverFloor = 0.05f;  // rising or not yet down over a floor
constexpr float kMaxFall = 0.4f;
constexpr int kFloorGrace = 4;  // frames a jump may still start after leaving a floor
constexpr float kWalkStep = 0.2f;
constexpr float kConveyorPush = 0.1f;
constexpr float kLean = 0.25f;  // offset past which a neighbouring cell counts

int Probe(int index) { return InGrid(index) ? index : kProbeFallback; }

// Tile kind at index, or empty outside the grid.
int KindAt(const c_MyApp& app, int index) { return InGrid(index) ? app.Grid[index + kCellKind] : kTileEmpty; }

bool SolidAt(c_MyApp& app, int index) { return app.p_isSolid(KindAt(app, index), 1) != 0; }
bool FloorAt(c_MyApp& app, int index) { return app.p_isFloor(KindAt(app, index), 1) != 0; }

struct Probes {
  int below, above, toleft, toright;
};

// Whether a wall stops a step to the side whose neighbouring cell is side:
// the cell beside the feet, the one beside the head, and the ones above and
// below those while he is partway into the next row. The row guards look at
// the left neighbour for both sides.
bool SideBlocked(c_MyApp& app, int side, int toleft) {
  if (SolidAt(app, side)) return true;
  if (app.poy < -0.1f && toleft > 639 && SolidAt(app, side - kRowStride)) return true;
  if (app.poy > 0.1f && SolidAt(app, side + kRowStride)) return true;
  if (toleft > 639 && SolidAt(app, side - kRowStride)) return true;
  if (app.poy < -0.1f && toleft > 1279 && SolidAt(app, side - 2 * kRowStride)) return true;
  return false;
}

// Standing on (or landing on) the floor cell at index: a long fall kills,
// crumbling floors weaken, and a conveyor pushes, at most once per frame.
void Land(c_MyApp& app, int index, bool centre, float fz, bool canleft, bool canright) {
  // Only a fall that ends while playing kills: one that ends in the frame
  // the open door is touched must not undo the completed level.
  if (app.pFell > app.FallHeight && app.GameStage == 1) app.GameStage = 2;
  if (app.pFloor == 0 && app.pFell > 0.5f) {
    if (centre) app.p_Poof(app.pdx, app.pdy + 8 * fz, app.LevInk, 3);
    gameplay::PlaySound(app, 5);
  }
  app.pfall = 0;
  app.pFloor = kFloorGrace;
  app.pFell = 0;
  app.poy = 0;
  const int kind = app.Grid[index + kCellKind];
  if (kind == kTileCrumble) {
    app.Grid[index + kCellStrength] -= 3;
    if (app.Grid[index + kCellStrength] < 1) app.Grid[index + kCellKind] = kTileEmpty;
  }
  if (app.o == 0) {
    if (kind == kTileConveyorLeft && canleft) {
      app.pox -= kConveyorPush;
      app.o = 1;
    } else if (kind == kTileConveyorRight && canright) {
      app.pox += kConveyorPush;
      app.o = 1;
    }
  }
}

// An offset past half a cell moves the hero into the neighbouring cell.
void Carry(float& offset, int& cell) {
  if (offset < -0.5f) {
    offset += 1;
    cell -= 1;
  }
  if (offset > 0.5f) {
    offset -= 1;
    cell += 1;
  }
}

}  // namespace

namespace gameplay {

void HeroStep(c_MyApp& app, float fz) {
  app.pdx = app.cx + 16 * fz * (app.px + app.pox);
  app.pdy = app.cy + 16 * fz * (app.py + app.poy) - 8 * fz;
  app.p_SetSize(app.pd * fz, fz);

  if (app.pshow == 1) app.pshow = 32;
  if (app.pshow > 63) app.pshow -= 32;

  if (app.pjump > 0 && app.GameStage == 1) {
    app.poy -= kJumpLift * std::cos(app.pjump * kDegToRad);
    app.pshow = 4;
    app.pjump += kJumpStep;
    app.pFell = 0;
    if (app.pjump > kJumpEnd) app.pjump = 0;
    app.pfall = 0;
  }

  if (app.pshow >= 5 && app.pshow <= 31) app.pshow = 32;
  if (app.pFloor > 0) app.pFloor -= 1;
  if (app.GameStage != 1) app.pfall = 0;

  const Probes p = {Probe(CellIndex(app.px, app.py + 1)), Probe(CellIndex(app.px, app.py - 2)),
                    Probe(CellIndex(app.px - 1, app.py)), Probe(CellIndex(app.px + 1, app.py))};

  if (app.poy < 0) {
    // A wall over the head ends the jump; leaning far enough sideways, so does
    // a wall diagonally above.
    const bool bump = SolidAt(app, p.above) || (app.pox < -kLean && p.above - 10 > 0 && SolidAt(app, p.above - 10)) ||
                      (app.pox > kLean && p.above + 10 < kGridInts - 1 && SolidAt(app, p.above + 10));
    if (bump) {
      app.poy = 0;
      app.pjump = 0;
    }
  }

  bool canleft = true;
  bool canright = true;
  if (app.pox < 0 && (app.px == 1 || SideBlocked(app, p.toleft, p.toleft))) canleft = false;
  if (app.pox > 0 && (app.px == app.gw - 1 || SideBlocked(app, p.toright, p.toleft))) canright = false;

  if (!Playing(app)) {
    app.pfall = 0;
    app.pjump = 0;
    canleft = canright = false;
  }

  app.o = 0;
  if (!FloorAt(app, p.below)) {
    app.pfall += kGravity;
  } else if (app.poy < 0) {
    app.pfall += kGravityOverFloor;
  }

  if (FloorAt(app, p.below) && app.poy >= 0) Land(app, p.below, true, fz, canleft, canright);
  if (app.pox < -kLean && FloorAt(app, p.below - 10) && app.poy >= 0) {
    Land(app, p.below - 10, false, fz, canleft, canright);
  }
  if (app.pox > kLean && FloorAt(app, p.below + 10) && app.poy >= 0) {
    Land(app, p.below + 10, false, fz, canleft, canright);
  }

  if (app.pfall > kMaxFall) app.pfall = kMaxFall;
  if (Playing(app)) {
    app.poy += app.pfall;
    app.pFell += app.pfall;
  }

  Carry(app.poy, app.py);
  Carry(app.pox, app.px);
  // Nothing is left under the grid's last row: a hero whose feet drop below
  // it has fallen out of the level.
  if (app.py > app.gh && app.GameStage == 1) app.GameStage = 2;

  app.p_SetCol(255, 255, 255, 1);
  app.p_DrawImg(1, app.pdx, app.pdy, app.pshow / 4);

  const bool up = app.p_PlayKey(0, 1, 0) != 0;
  const bool fire1 = app.p_PlayKey(10, 1, 0) != 0;
  const bool fire2 = app.p_PlayKey(11, 1, 0) != 0;
  const bool left = app.p_PlayKey(3, 1, 0) != 0;
  const bool right = app.p_PlayKey(5, 1, 0) != 0;
  const bool pause = app.p_PlayKey(99, 1, 0) != 0 || app.p_PlayKey(13, 1, 0) != 0;
  if (!up && !fire1 && !fire2 && !pause && app.Paused == 0 && app.EndofGame == 0) {
    app.kdis = 0;
    app.JumpHold = 0;
  }
  if (!left && !right && app.pjump == 0) app.pshow = 0;
  if ((up || fire1 || fire2) && app.kdis == 0 && app.pjump == 0 && app.pFloor > 0 && app.EndofGame == 0 &&
      app.Paused == 0 && app.JumpHold == 0) {
    app.pjump = kJumpStart;
    PlaySound(app, 4);
    app.JumpHold = 1;
  }
  if (left && canleft) {
    app.pox -= kWalkStep;
    app.pshow += 1;
    app.pd = -1;
  }
  if (right && canright) {
    app.pox += kWalkStep;
    app.pshow += 1;
    app.pd = 1;
  }
}

}  // namespace gameplay
