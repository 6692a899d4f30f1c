/*
 * LedgeLevel builds the map's level, clears its enemies and hazards, and steps the hero with the
 * game's HeroStep one frame at a time. StandAt resets the hero and rebuilds the crumbling floors.
 * Step turns the held controls into virtual buttons and reports the first landing after he leaves
 * the floor. PlayOut scripts a hold followed by a release. Save and Restore copy the hero's
 * fields, the crumbling floors, the airborne flag and the frame count, so a play can branch from
 * any frame.
 */
#include "ledge_level.h"

#include <algorithm>

#include "game/gameplay/frame_steps.h"
#include "game/gameplay/grid.h"
#include "game/myapp.h"
#include "map_text.h"

namespace levels {
namespace {

// The hero's controls as the game reads them: the virtual buttons, which
// count as held keys.
constexpr int kControlLeft = 3, kControlRight = 5, kControlJump = 10;
// What a landing sets the hero's floor grace to; the step lowers it first, so
// after a step it is this value only when he landed in it.
constexpr int kFloorGrace = 4;
constexpr int kLastRow = kRows - 1;

}  // namespace

// scope_ is declared before app_, so the empty input device and the saved seed are in place before
// the grid build runs, and they outlast the app.
LedgeLevel::LedgeLevel(const std::string& unpacked) : app_(BuildGameLevel(unpacked)) {
  for (int y = 0; y <= kLastRow; ++y)
    for (int x = 0; x < kColumns; ++x) {
      const int cell = CellIndex(x, y);
      int& kind = app_->Grid[cell + kCellKind];
      if (kind == kTileFlyer || kind == kTileWalker || kind == kTileDropper || kind == kTileFloorHazard ||
          kind == kTileCeilingHazard)
        kind = kTileEmpty;
      // Each crumbling floor's built strength is recorded so that every StandAt starts the play on
      // whole floors.
      if (kind == kTileCrumble) crumbling_.push_back({cell, app_->Grid[cell + kCellStrength]});
    }
}

LedgeLevel::~LedgeLevel() = default;

int LedgeLevel::KindAt(int x, int y) const {
  const int index = CellIndex(x, y);
  // Any cell off the grid reads as empty.
  return InGrid(index) ? app_->Grid[index + kCellKind] : kTileEmpty;
}

bool LedgeLevel::Stands(int x, int y) const {
  auto solid = [&](int cx, int cy) { return app_->p_isSolid(KindAt(cx, cy), 1) != 0; };
  return app_->p_isFloor(KindAt(x, y + 1), 1) != 0 && !solid(x, y) && !solid(x, y - 1);
}

std::vector<LedgeEnd> LedgeLevel::Ends() const {
  auto open = [&](int x, int y) {
    return app_->p_isFloor(KindAt(x, y + 1), 1) == 0 && app_->p_isSolid(KindAt(x, y), 1) == 0 &&
           app_->p_isSolid(KindAt(x, y - 1), 1) == 0;
  };
  std::vector<LedgeEnd> ends;
  // The loops skip the border rows and columns, so x±1 and y-1 always name cells inside the map.
  for (int y = 1; y < kLastRow; ++y)
    for (int x = 1; x < kColumns - 1; ++x) {
      if (!Stands(x, y)) continue;
      for (int side : {-1, 1})
        if (open(x + side, y)) ends.push_back({x, y, side});
    }
  return ends;
}

void LedgeLevel::StandAt(int x, int y) {
  c_MyApp& app = *app_;
  for (const auto& [cell, strength] : crumbling_) {
    app.Grid[cell + kCellKind] = kTileCrumble;
    app.Grid[cell + kCellStrength] = strength;
  }
  app.px = x;
  app.py = y;
  app.pox = app.poy = app.pfall = app.pFell = 0;
  app.pjump = 0;
  // A floor grace equal to kFloorGrace makes Standing() true before the first step.
  app.pFloor = kFloorGrace;
  app.GameStage = 1;
  app.kdis = app.JumpHold = 0;
  for (int i = 0; i < app.but.Length(); ++i) app.but[i] = 0;
  airborne_ = false;
  frame_ = 0;
}

bool LedgeLevel::Step(Controls held, LedgeFall& fall) {
  c_MyApp& app = *app_;
  app.but[kControlLeft] = held.way < 0 ? 1 : 0;
  app.but[kControlRight] = held.way > 0 ? 1 : 0;
  app.but[kControlJump] = held.jump ? 1 : 0;
  // pFell is read before the step because a landing in that step clears it.
  const float fallen = app.pFell;  // a landing clears it
  app.sprtup = 0;                  // only the step's drawing, never kept
  gameplay::HeroStep(app, 1);
  fall.frames = ++frame_;
  const bool landed = Standing();
  // A landing counts only after at least one earlier frame off the floor, so frames spent still
  // standing at the start never end the play.
  if (landed && airborne_) {
    fall.fell = true;
    fall.fallen = fallen;
    // GameStage leaving 1 on the landing frame means the fall was fatal.
    fall.dies = app.GameStage != 1;  // the landing's fall was too long
  } else if (app.GameStage != 1) {
    // Feet below the last row (the bottom row is closed in every shipped
    // map, so this is for maps being drawn).
    fall.fell = fall.dies = true;
    fall.fallen = app.pFell;
  }
  if (fall.fell) {
    fall.landX = app.px;
    fall.landY = app.py;
    return true;
  }
  // airborne_ is set after the first frame that ends off the floor, and it stays set until StandAt
  // or Restore.
  if (!landed) airborne_ = true;
  return false;
}

LedgeFall LedgeLevel::PlayOut(int side, int hold, bool jump) {
  LedgeFall fall;
  // The hold is capped at kSettleFrames before the settle frames are added: hold 10 plays up to
  // 210 frames, and kHeldThroughout plays up to 400 with the way held on every one of them.
  const int frames = std::min(hold, kSettleFrames) + kSettleFrames;
  for (int frame = 1; frame <= frames; ++frame)
    if (Step({frame <= hold ? side : 0, jump}, fall)) break;
  return fall;
}

bool LedgeLevel::Jumping() const { return app_->pjump > 0; }
// Standing needs the exact value, which only a landing in the last step leaves.
bool LedgeLevel::Standing() const { return app_->pFloor == kFloorGrace; }

LedgeLevel::Play LedgeLevel::Save() const {
  const c_MyApp& app = *app_;
  Play play;
  play.px = app.px;
  play.py = app.py;
  play.pd = app.pd;
  play.pjump = app.pjump;
  play.pFloor = app.pFloor;
  play.pshow = app.pshow;
  play.JumpHold = app.JumpHold;
  play.kdis = app.kdis;
  play.GameStage = app.GameStage;
  play.pox = app.pox;
  play.poy = app.poy;
  play.pfall = app.pfall;
  play.pFell = app.pFell;
  for (const auto& built : crumbling_)
    play.crumbling.push_back({app.Grid[built.first + kCellKind], app.Grid[built.first + kCellStrength]});
  play.airborne = airborne_;
  play.frame = frame_;
  return play;
}

void LedgeLevel::Restore(const Play& play) {
  c_MyApp& app = *app_;
  app.px = play.px;
  app.py = play.py;
  app.pd = play.pd;
  app.pjump = play.pjump;
  app.pFloor = play.pFloor;
  app.pshow = play.pshow;
  app.JumpHold = play.JumpHold;
  app.kdis = play.kdis;
  app.GameStage = play.GameStage;
  app.pox = play.pox;
  app.poy = play.poy;
  app.pfall = play.pfall;
  app.pFell = play.pFell;
  // The play must come from Save on this same level, so its crumbling list lines up index for
  // index with crumbling_.
  for (size_t i = 0; i < crumbling_.size(); ++i) {
    app.Grid[crumbling_[i].first + kCellKind] = play.crumbling[i].first;
    app.Grid[crumbling_[i].first + kCellStrength] = play.crumbling[i].second;
  }
  airborne_ = play.airborne;
  frame_ = play.frame;
}

}  // namespace levels
