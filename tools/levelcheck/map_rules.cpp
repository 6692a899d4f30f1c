#include "map_rules.h"

#include <cstdlib>
#include <memory>
#include <set>

#include "game/gameplay/frame_steps.h"
#include "game/gameplay/grid.h"
#include "game/myapp.h"
#include "game_level.h"
#include "map_text.h"

namespace levels {
namespace {

constexpr int kMaxKeys = 13;
constexpr int kShortestRange = 3;  // enemy ranges are 3..8 cells, drawn per level
constexpr int kLongestRange = 8;
// An enemy must keep at least this far (in cells, either way) from the
// hero's start cell: its touch reaches one cell across, plus a cell of room.
constexpr int kStartClearance = 2;

struct Grid {
  const std::string& map;
  char At(int x, int y) const {
    if (y >= kRows && x >= 0 && x < kColumns) return '0';  // the rows under the map are empty
    if (x < 0 || x >= kColumns || y < 0) return '3';       // off the grid the game reads the wall at 0,0
    return map[static_cast<size_t>(y) * kColumns + x];
  }
  bool Wall(int x, int y) const { return At(x, y) == '3'; }
  bool Floor(int x, int y) const { return At(x, y) == '2' || LastingFloor(x, y); }
  // A floor that never goes away: what a door, a hazard or the bottom row
  // may rest on (a crumbling floor vanishes once stood on).
  bool LastingFloor(int x, int y) const {
    const char c = At(x, y);
    return c == '1' || c == '3' || c == 'D' || c == 'E';
  }
};

std::string Cell(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// The map's grid built by the game itself, so that its enemies can be moved
// by the game's own enemy step: the checker then follows an enemy exactly as
// a level does (it moves first and turns afterwards, only on whole cells, and
// reads walls, floors and off-grid cells as the game reads them).
class GameLevel {
 public:
  explicit GameLevel(const std::string& unpacked) {
    GameStepScope scope;
    app_ = BuildGameLevel(unpacked);
    // Keep the hero far from the enemies, so that no touch stops the patrol.
    app_->pdx = app_->pdy = kFarAway;
  }

  // Columns (horizontal enemies) or rows (droppers) the enemy at home cell
  // (x, y) stands on, for every range and speed the level set-up may draw.
  std::set<int> Reach(int x, int y) {
    GameStepScope scope;
    c_MyApp& app = *app_;
    std::set<int> cells;
    const int cell = CellIndex(x, y);
    const int kind = app.Grid[cell + kCellKind];
    if (kind != kTileFlyer && kind != kTileWalker && kind != kTileDropper) return cells;
    const bool dropper = kind == kTileDropper;
    const int home = dropper ? y : x;
    cells.insert(home);
    for (int range = kShortestRange; range <= kLongestRange; ++range) {
      for (int speed = 1; speed <= 2; ++speed) {
        app.Grid[cell + kCellOffset] = 0;
        app.Grid[cell + kCellDirection] = 1;
        app.Grid[cell + kCellSpeed] = speed;
        app.Grid[cell + kCellRange] = 16 * range;
        // Its patrol repeats once it stands on a whole cell it stood on
        // before, heading the same way.
        std::set<std::pair<int, int>> seen;
        for (int frame = 0; frame < kFrameLimit; ++frame) {
          app.sprtup = 0;  // only the step's drawing, never kept
          gameplay::EnemyCell(app, x, y, 0, 0, 1);
          const int offset = app.Grid[cell + kCellOffset];
          if (offset % 16 != 0) continue;
          cells.insert(home + offset / 16);
          if (!seen.insert({offset, app.Grid[cell + kCellDirection]}).second) break;
        }
      }
    }
    return cells;
  }

 private:
  static constexpr float kFarAway = -100000;
  // A guard only: a patrol repeats before it has stood on every cell of the
  // 64 x 64 grid once each way, 16 frames a cell at the slower speed.
  static constexpr int kFrameLimit = 2 * 64 * 64 * 16;
  std::unique_ptr<c_MyApp> app_;
};

}  // namespace

MapRole RoleOfSlot(int slot) {
  if (slot == kKeylessMapSlot) return MapRole::kKeyless;
  if (slot == kSpecialMapSlot) return MapRole::kSpecial;
  return MapRole::kOrdinary;
}

MapSummary CheckMap(const std::string& unpacked, MapRole role) {
  MapSummary s;
  auto fail = [&](const std::string& what) { s.problems.push_back(what); };
  if (static_cast<int>(unpacked.size()) != kMapLength) {
    fail("unpacks to " + std::to_string(unpacked.size()) + " characters, not 1024");
    return s;
  }
  const Grid g{unpacked};

  std::vector<std::pair<int, int>> doors, starts;
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      switch (g.At(x, y)) {
        case 'A': ++s.keys; break;
        case 'B': doors.push_back({x, y}); break;
        case 'S': starts.push_back({x, y}); break;
        case '2': ++s.crumbling; break;
        case 'D': case 'E': ++s.conveyors; break;
        case 'C':
          ++s.standingHazards;
          if (!g.LastingFloor(x, y + 1)) fail("hazard at " + Cell(x, y) + " stands on nothing");
          break;
        case 'F':
          ++s.hangingHazards;
          if (!g.LastingFloor(x, y - 1)) fail("hazard at " + Cell(x, y) + " hangs from nothing");
          break;
        default: break;
      }
    }
  }
  for (int y = 0; y < kRows; ++y)
    for (int x : {0, kColumns - 1})
      if (!g.Wall(x, y)) fail("no wall at " + Cell(x, y));
  for (int x = 0; x < kColumns; ++x) {
    if (!g.LastingFloor(x, kRows - 1))
      fail("bottom row open or crumbling at " + Cell(x, kRows - 1));
  }

  const bool wantsKeys = role != MapRole::kKeyless;
  if (wantsKeys && (s.keys < 1 || s.keys > kMaxKeys))
    fail(std::to_string(s.keys) + " keys, want 1 to 13");
  if (!wantsKeys && s.keys != 0) fail("keys in the keyless map");
  if (!wantsKeys && !doors.empty()) fail("a door in the keyless map");
  if (wantsKeys) {
    bool square = doors.size() == 4;
    if (square) {
      const int x0 = doors[0].first, y0 = doors[0].second;
      for (auto [x, y] : doors) square = square && (x == x0 || x == x0 + 1) && (y == y0 || y == y0 + 1);
      if (square) {
        s.doorX = x0;
        s.doorY = y0;
        if (!g.LastingFloor(x0, y0 + 2) || !g.LastingFloor(x0 + 1, y0 + 2)) fail("door at " + Cell(x0, y0) + " stands on nothing");
      }
    }
    if (!square) fail(std::to_string(doors.size()) + " door cells, want one 2 x 2 door");
  }
  if (role == MapRole::kSpecial) {
    if (starts.size() != 1) fail(std::to_string(starts.size()) + " start cells, want 1");
    else {
      s.startX = starts[0].first;
      s.startY = starts[0].second;
      if (!g.Floor(s.startX, s.startY + 1)) fail("start cell " + Cell(s.startX, s.startY) + " is not on a floor");
    }
  } else if (!starts.empty()) {
    fail("a start cell outside the special map");
  }

  std::unique_ptr<GameLevel> level;  // built when an enemy is near the start
  auto reach = [&](int x, int y) {
    if (!level) level = std::make_unique<GameLevel>(unpacked);
    return level->Reach(x, y);
  };
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      const char c = g.At(x, y);
      if (c != '4' && c != '6') continue;
      if (y == 0) fail("enemy in the top row at " + Cell(x, y));
      if (c == '4') {
        const bool walker = g.Floor(x, y + 1);
        (walker ? s.walkers : s.flyers) += 1;
        if (std::abs(y - s.startY) > kStartClearance) continue;
        for (int col : reach(x, y))
          if (std::abs(col - s.startX) <= kStartClearance) {
            fail("enemy at " + Cell(x, y) + " can reach the start cell");
            break;
          }
      } else {
        ++s.verticals;
        if (std::abs(x - s.startX) > kStartClearance) continue;
        for (int row : reach(x, y))
          if (std::abs(row - s.startY) <= kStartClearance) {
            fail("enemy at " + Cell(x, y) + " can reach the start cell");
            break;
          }
      }
    }
  }
  return s;
}

std::set<int> EnemyReach(const std::string& unpacked, int x, int y) {
  if (static_cast<int>(unpacked.size()) != kMapLength || x < 0 || x >= kColumns || y < 0 || y >= kRows) return {};
  return GameLevel(unpacked).Reach(x, y);
}

}  // namespace levels
