// Enemies: each lives in its home cell's record and patrols from there, a
// row for flyers (kind 4) and walkers (kind 5, who turn at ledges), a column
// for droppers (kind 6, falling and rising). Only the offset changes, in
// sixteenths of a cell, so an enemy passes over other tiles and other
// enemies. It turns only when it stands exactly on a cell: at the end of its
// range, before a wall (or, for a dropper, before anything that can be stood
// on), and a walker before a drop.
#include <cmath>

#include "game/gameplay/frame_steps.h"
#include "game/gameplay/grid.h"
#include "game/myapp.h"

namespace {

constexpr int kPhases = 32;
constexpr int kPicturesPerRow = 4;

// The record of cell (x, y); a cell off the grid reads the record at 0.
int RecordAt(int x, int y) {
  const int index = CellIndex(x, y);
  return InGrid(index) ? index : 0;
}

}  // namespace

namespace gameplay {

void EnemyCell(c_MyApp& app, int x, int y, float dx, float dy, float fz) {
  const int cell = CellIndex(x, y);
  const int kind = app.Grid[cell + kCellKind];
  const bool dropper = kind == kTileDropper;
  const int speed = app.Grid[cell + kCellSpeed];

  // The animation runs in every frame, paused or not.
  app.Grid[cell + kCellPhase] = (app.Grid[cell + kCellPhase] + speed) % kPhases;
  const int frame = kPicturesPerRow * app.Grid[cell + kCellSpriteRow] + app.Grid[cell + kCellPhase] / 8;

  const int offset = app.Grid[cell + kCellOffset];
  const float ex = dropper ? dx : dx + offset * fz;
  const float ey = dropper ? dy + offset * fz : dy - 8 * fz;
  app.p_SetSize(app.Grid[cell + kCellDirection] * fz, fz);

  if (Playing(app)) {
    app.Grid[cell + kCellOffset] += speed * app.Grid[cell + kCellDirection];
  }

  const int now = app.Grid[cell + kCellOffset];
  if (now % 16 == 0) {
    int& direction = app.Grid[cell + kCellDirection];
    const int range = app.Grid[cell + kCellRange];
    if (now == range) direction = -1;
    if (now == -range) direction = 1;
    const int ahead = (dropper ? y : x) + now / 16 + direction;
    if (dropper) {
      if (app.p_isFloor(app.Grid[RecordAt(x, ahead) + kCellKind], 1)) direction = -direction;
    } else {
      if (app.p_isSolid(app.Grid[RecordAt(ahead, y) + kCellKind], 1) ||
          app.p_isSolid(app.Grid[RecordAt(ahead, y - 1) + kCellKind], 1)) {
        direction = -direction;
      }
      // A walker also turns before a drop. Over a gap below a wall the two
      // turns cancel and it walks on into the wall's column.
      if (kind == kTileWalker && !app.p_isFloor(app.Grid[RecordAt(ahead, y + 1) + kCellKind], 1)) {
        direction = -direction;
      }
    }
  }

  app.p_Ink(app.Grid[cell + kCellInk], 1.5f, 0);
  app.p_DrawImg(4, ex, ey, frame);

  const float reach_y = dropper ? 16 * fz : 18 * fz;
  const float centre_y = dropper ? ey + 4 : ey + 2;
  if (app.GameStage == 1 && std::abs(app.pdx - ex) < 16 * fz && std::abs(app.pdy - centre_y) < reach_y) {
    app.GameStage = 2;
    bbDebugLog(String("Killed by ") + (dropper ? "^v" : "<>") + " @ " + String::FromInt(x) + "," + String::FromInt(y));
  }
}

}  // namespace gameplay
