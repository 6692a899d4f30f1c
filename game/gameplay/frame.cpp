// The gameplay frame (c_MyApp::p_Game): the handler of game mode 10, once
// per update. It builds a freshly set-up level, lays the 32 x 24 play field
// into the visible virtual screen, queues every cell, runs the hero, then the
// HUD, the air/death/tally stages, the lives icons and the particles.
//
// Drawing and particles go on in every frame (paused, dying, tallying, after
// the game has ended); only the simulation steps look at GameStage, Paused
// and EndofGame. Keys, door, hazards and enemies test themselves against the
// hero's draw position from the frame before, since the hero moves after the
// cells are drawn.
#include <algorithm>

#include "game/gameplay/frame_steps.h"
#include "game/gameplay/grid.h"
#include "game/myapp.h"
#include "modules/marmox/random.h"

namespace {

constexpr float kCellUnits = 16;  // a cell's size in virtual units at zoom 1
constexpr int kHudHeight = 64;    // room kept under the field for the HUD
constexpr int kTopLimit = 32;     // the field is never placed lower than this

// The zoom that fits the field and a border of one cell around it into the
// visible screen, with room for the HUD below.
float FieldZoom(const c_MyApp& app) {
  const float by_width = bb_QLV_jscrw / kCellUnits / (app.gw + 2);
  const float by_height = (bb_QLV_jscrh - kHudHeight) / kCellUnits / (app.gh + 2);
  return std::min(by_width, by_height);
}

void DrawCells(c_MyApp& app, float fz) {
  const int millis = bb_app_Millisecs();
  for (int y = 0; y <= app.gh; ++y) {
    for (int x = 0; x <= app.gw; ++x) {
      const int cell = CellIndex(x, y);
      const int kind = app.Grid[cell + kCellKind];
      const float dx = app.cx + kCellUnits * fz * x;
      const float dy = app.cy + kCellUnits * fz * y;
      app.p_SetSize(fz, kNotGiven);
      app.p_Ink((app.LevInk + kind - 1) % 7 + 1, 1.0f, 0);
      app.p_Alpha(1);
      switch (kind) {
        case kTileFloor:
          app.p_DrawImg(2, dx, dy, app.LevFloor);
          break;
        case kTileCrumble:
          // Fades as it is stood on.
          app.p_Alpha((app.Grid[cell + kCellStrength] + 15) / 60.0f);
          app.p_DrawImg(2, dx, dy, 47 - app.LevFloor);
          break;
        case kTileWall:
          app.p_DrawImg(2, dx, dy, 2);
          break;
        case kTileFlyer:
        case kTileWalker:
        case kTileDropper:
          gameplay::EnemyCell(app, x, y, dx, dy, fz);
          break;
        case kTileKey:
          gameplay::KeyCell(app, x, y, dx, dy);
          break;
        case kTileDoor:
          gameplay::DoorCell(app, x, y, dx, dy, fz);
          break;
        case kTileFloorHazard:
        case kTileCeilingHazard:
          gameplay::HazardCell(app, x, y, dx, dy, fz);
          break;
        case kTileConveyorLeft:
          app.p_Ink((app.LevInk + 3) % 7 + 1, 1.5f, 0);
          app.p_DrawImg(3, dx, dy, 24 + (millis / 50 % 4));
          break;
        case kTileConveyorRight:
          app.p_Ink((app.LevInk + 3) % 7 + 1, 1.5f, 0);
          app.p_DrawImg(3, dx, dy, 27 - (millis / 50 % 4));
          break;
        default:
          break;
      }
    }
  }
}

}  // namespace

namespace gameplay {

bool Playing(const c_MyApp& app) { return app.GameStage == 1 && app.Paused == 0 && app.EndofGame == 0; }

void PlaySound(c_MyApp& app, int slot) { app.p_PlaySFX(slot, bb_random_Rnd2(0.8f, 1.2f), 1.0f, 0.0f); }

}  // namespace gameplay

int c_MyApp::p_Game() {
  p_CLS2D(0, 0, 0, 1);
  p_Ink(LevInk, 0.25f, 0);
  p_Rect(0, 0, bb_QLV_jscrw, bb_QLV_jscrh);

  if (LevelLoading > 0) gameplay::BuildGrid(*this);

  const float fz = FieldZoom(*this);
  cx = static_cast<int>(bb_QLV_jscrw * 0.5f - gw * 8 * fz);
  cy = std::min(static_cast<int>(bb_QLV_jscrh * 0.5f - 24 - gh * 8 * fz), kTopLimit);

  // The door stands open when the frame before drew no key.
  d = k == 0 ? 1 : 0;
  k = 0;

  if (LevelLoading == 0) {
    for (int y = 0; y <= gh; ++y) {
      p_Ink(LevInk + 3, 0.03f * y, 0);
      p_Alpha(0.3f);
      p_Rect(cx - 2, cy + kCellUnits * fz * y, kCellUnits * fz * gw, kCellUnits * fz);
    }
    DrawCells(*this, fz);
  }

  gameplay::HeroStep(*this, fz);

  if (Died > 0) {
    // The white flash after a death, fading over four frames.
    p_Alpha(0.15f * Died);
    Died -= 1;
    p_SetCol(255, 255, 255, kNotGiven);
    p_Rect(-1, -1, bb_QLV_jscrw + 2, bb_QLV_jscrh + 2);
  }

  p_ResetDraw();
  const float hud_top = gameplay::DrawHud(*this, fz);
  gameplay::StageStep(*this);
  gameplay::DrawLives(*this, hud_top);
  gameplay::StepParticles(*this);
  return 0;
}
