#include "map_rules.h"

#include <cstdlib>
#include <set>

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

// Columns (horizontal enemies) or rows (vertical ones) an enemy can stand on,
// found by running its turning rules cell by cell for every range it may get.
std::set<int> PatrolCells(const Grid& g, int x, int y, char kind, bool walker) {
  std::set<int> cells;
  for (int range = kShortestRange; range <= kLongestRange; ++range) {
    int offset = 0, dir = 1;
    std::set<std::pair<int, int>> seen;
    while (seen.insert({offset, dir}).second) {
      cells.insert(kind == '4' ? x + offset : y + offset);
      if (offset == range) dir = -1;
      if (offset == -range) dir = 1;
      if (kind == '4') {
        const int f = x + offset + dir;
        if (g.Wall(f, y) || g.Wall(f, y - 1)) dir = -dir;
        if (walker && !g.Floor(f, y + 1)) dir = -dir;
      } else {
        if (g.Floor(x, y + offset + dir)) dir = -dir;
      }
      offset += dir;
      if (std::abs(offset) > kLongestRange + 1) break;  // walked out through a wall: stop
    }
  }
  return cells;
}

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

  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      const char c = g.At(x, y);
      if (c != '4' && c != '6') continue;
      if (y == 0) fail("enemy in the top row at " + Cell(x, y));
      if (c == '4') {
        const bool walker = g.Floor(x, y + 1);
        (walker ? s.walkers : s.flyers) += 1;
        if (std::abs(y - s.startY) > kStartClearance) continue;
        for (int col : PatrolCells(g, x, y, c, walker))
          if (std::abs(col - s.startX) <= kStartClearance) {
            fail("enemy at " + Cell(x, y) + " can reach the start cell");
            break;
          }
      } else {
        ++s.verticals;
        if (std::abs(x - s.startX) > kStartClearance) continue;
        for (int row : PatrolCells(g, x, y, c, false))
          if (std::abs(row - s.startY) <= kStartClearance) {
            fail("enemy at " + Cell(x, y) + " can reach the start cell");
            break;
          }
      }
    }
  }
  return s;
}

}  // namespace levels
