#include "walk_off.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "game/gameplay/frame_steps.h"
#include "game/gameplay/grid.h"
#include "game/myapp.h"
#include "game_level.h"
#include "map_text.h"

namespace levels {
namespace {

// The hero's controls as the game reads them: the virtual buttons, which
// count as held keys.
constexpr int kControlLeft = 3, kControlRight = 5;
// What a landing sets the hero's floor grace to; the step lowers it first, so
// after a step it is this value only when he landed in it.
constexpr int kFloorGrace = 4;
constexpr int kLastRow = kRows - 1;

// Frames a walk-off may take at most: standing through the hold, then a fall
// the height of the screen.
constexpr int kSettleFrames = 200;

// The map's level built by the game, with its enemies and hazards taken
// away, where walk-offs are played by the game's own hero step. Only that
// step runs, so keys and the door never act either: only the fall is judged.
class WalkOffLevel {
 public:
  explicit WalkOffLevel(const std::string& unpacked) {
    GameStepScope scope;
    app_ = BuildGameLevel(unpacked);
    for (int y = 0; y <= kLastRow; ++y)
      for (int x = 0; x < kColumns; ++x) {
        const int cell = CellIndex(x, y);
        int& kind = app_->Grid[cell + kCellKind];
        if (kind == kTileFlyer || kind == kTileWalker || kind == kTileDropper || kind == kTileFloorHazard ||
            kind == kTileCeilingHazard)
          kind = kTileEmpty;
        if (kind == kTileCrumble) crumbling_.push_back({cell, app_->Grid[cell + kCellStrength]});
      }
  }

  bool Floor(int x, int y) const { return app_->p_isFloor(KindAt(x, y), 1) != 0; }
  bool Solid(int x, int y) const { return app_->p_isSolid(KindAt(x, y), 1) != 0; }

  WalkOffFall Play(int x, int y, int side, int hold) {
    GameStepScope scope;
    c_MyApp& app = *app_;
    Restart(x, y);
    WalkOffFall result;
    bool airborne = false;
    const int last_frame = std::min(hold, kSettleFrames) + kSettleFrames;
    for (int frame = 1; frame <= last_frame; ++frame) {
      const bool held = frame <= hold;
      app.but[kControlLeft] = held && side < 0 ? 1 : 0;
      app.but[kControlRight] = held && side > 0 ? 1 : 0;
      const float fallen = app.pFell;  // a landing clears it
      app.sprtup = 0;                  // only the step's drawing, never kept
      gameplay::HeroStep(app, 1);
      result.frames = frame;
      const bool landed = app.pFloor == kFloorGrace;
      if (landed && airborne) {
        result.fell = true;
        result.fallen = fallen;
        result.dies = app.GameStage != 1;  // the landing's fall was too long
      } else if (app.GameStage != 1) {
        // Feet below the last row (the bottom row is closed in every
        // shipped map, so this is for maps being drawn).
        result.fell = result.dies = true;
        result.fallen = app.pFell;
      }
      if (result.fell) {
        result.landX = app.px;
        result.landY = app.py;
        return result;
      }
      if (!landed) airborne = true;
    }
    return result;
  }

 private:
  int KindAt(int x, int y) const {
    const int index = CellIndex(x, y);
    return InGrid(index) ? app_->Grid[index + kCellKind] : kTileEmpty;
  }

  // The hero standing still with his feet in cell (x, y), the crumbling
  // floors whole again, the controls let go.
  void Restart(int x, int y) {
    c_MyApp& app = *app_;
    for (const auto& [cell, strength] : crumbling_) {
      app.Grid[cell + kCellKind] = kTileCrumble;
      app.Grid[cell + kCellStrength] = strength;
    }
    app.px = x;
    app.py = y;
    app.pox = app.poy = app.pfall = app.pFell = 0;
    app.pjump = 0;
    app.pFloor = kFloorGrace;
    app.GameStage = 1;
    for (int i = 0; i < app.but.Length(); ++i) app.but[i] = 0;
  }

  std::unique_ptr<c_MyApp> app_;
  std::vector<std::pair<int, int>> crumbling_;  // cell and strength as built
};

}  // namespace

WalkOffFall PlayWalkOff(const std::string& unpacked, int x, int y, int side, int hold) {
  return WalkOffLevel(unpacked).Play(x, y, side, hold);
}

std::vector<WalkOffEdge> WalkOffEdges(const std::string& unpacked) {
  std::vector<WalkOffEdge> edges;
  if (static_cast<int>(unpacked.size()) != kMapLength) return edges;
  WalkOffLevel level(unpacked);
  for (int y = 1; y < kLastRow; ++y) {
    for (int x = 1; x < kColumns - 1; ++x) {
      const bool stands = level.Floor(x, y + 1) && !level.Solid(x, y) && !level.Solid(x, y - 1);
      if (!stands) continue;
      for (int side : {-1, 1}) {
        const int next = x + side;
        if (level.Floor(next, y + 1) || level.Solid(next, y) || level.Solid(next, y - 1)) continue;
        WalkOffEdge edge;
        edge.x = x;
        edge.y = y;
        edge.side = side;
        bool walks_off = false;
        for (int hold = 1; hold <= kLongestHold + 1; ++hold) {
          const WalkOffFall fall = level.Play(x, y, side, hold > kLongestHold ? kHeldThroughout : hold);
          walks_off = walks_off || fall.fell;
          if (fall.dies) edge.deepestDrop = std::max(edge.deepestDrop, fall.landY - y);
        }
        if (walks_off) edges.push_back(edge);
      }
    }
  }
  return edges;
}

std::vector<WalkOffEdge> DeadlyWalkOffs(const std::string& unpacked) {
  std::vector<WalkOffEdge> deadly;
  for (const WalkOffEdge& e : WalkOffEdges(unpacked))
    if (e.Deadly()) deadly.push_back(e);
  return deadly;
}

}  // namespace levels
