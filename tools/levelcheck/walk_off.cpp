#include "walk_off.h"

#include <algorithm>

#include "map_text.h"

namespace levels {
namespace {

// The game's grid layout (game/gameplay/grid.h): 64 x 64 records of 10 ints,
// so the probes, their guards and the off-grid fallback read as in the game.
constexpr int kCellInts = 10;
constexpr int kGridColumns = 64;
constexpr int kRowStride = kGridColumns * kCellInts;
constexpr int kGridInts = kGridColumns * kGridColumns * kCellInts;
constexpr int kProbeFallback = 10;  // cell (1, 0)
constexpr int kStrength = 2;        // record slot of a crumbling floor's strength

constexpr int kEmpty = 0, kCrumble = 2, kWall = 3, kConveyorLeft = 13, kConveyorRight = 14;

// The hero's numbers (hero.cpp).
constexpr float kGravity = 0.08f;
constexpr float kGravityOverFloor = 0.05f;
constexpr float kMaxFall = 0.4f;
constexpr int kFloorGrace = 4;
constexpr float kWalkStep = 0.2f;
constexpr float kConveyorPush = 0.1f;
constexpr float kLean = 0.25f;
constexpr int kLastColumn = kColumns - 1;  // gw
constexpr int kLastRow = kRows - 1;        // gh

// Frames a walk-off may take at most: standing through the hold, then a fall
// the height of the screen.
constexpr int kSettleFrames = 200;

int CellIndex(int x, int y) { return (y * kGridColumns + x) * kCellInts; }
bool InGrid(int index) { return index >= 0 && index < kGridInts; }
int Probe(int index) { return InGrid(index) ? index : kProbeFallback; }

int KindOf(char c) {
  switch (c) {
    case '1': return 1;
    case '2': return kCrumble;
    case '3': return kWall;
    case 'D': return kConveyorLeft;
    case 'E': return kConveyorRight;
    default: return kEmpty;  // enemies, keys, door and hazards neither hold nor block him
  }
}

// The level's cells as the grid build leaves them, floors and walls only.
struct Cells {
  std::vector<int> ints = std::vector<int>(kGridInts, 0);
  explicit Cells(const std::string& unpacked) {
    for (int y = 0; y <= kLastRow; ++y)
      for (int x = 0; x <= kLastColumn; ++x) {
        const int kind = KindOf(unpacked[static_cast<size_t>(y) * kColumns + x]);
        ints[CellIndex(x, y)] = kind;
        if (kind == kCrumble) ints[CellIndex(x, y) + kStrength] = 30;
      }
  }
  int Kind(int index) const { return InGrid(index) ? ints[index] : kEmpty; }
  bool Solid(int index) const { return Kind(index) == kWall; }
  bool Floor(int index) const {
    const int k = Kind(index);
    return k == 1 || k == kCrumble || k == kWall || k == kConveyorLeft || k == kConveyorRight;
  }
};

struct Hero {
  int px = 0, py = 0;
  float pox = 0, poy = 0, pfall = 0, pFell = 0;
  int pFloor = kFloorGrace;
};

bool SideBlocked(const Cells& g, const Hero& h, int side, int toleft) {
  if (g.Solid(side)) return true;
  if (h.poy < -0.1f && toleft > 639 && g.Solid(side - kRowStride)) return true;
  if (h.poy > 0.1f && g.Solid(side + kRowStride)) return true;
  if (toleft > 639 && g.Solid(side - kRowStride)) return true;
  if (h.poy < -0.1f && toleft > 1279 && g.Solid(side - 2 * kRowStride)) return true;
  return false;
}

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

WalkOffFall PlayWalkOff(const std::string& unpacked, int x, int y, int side, int hold) {
  Cells g(unpacked);
  Hero h;
  h.px = x;
  h.py = y;
  WalkOffFall result;
  bool airborne = false;
  const int last_frame = std::min(hold, kSettleFrames) + kSettleFrames;
  for (int frame = 1; frame <= last_frame; ++frame) {
    if (h.pFloor > 0) h.pFloor -= 1;
    const int below = Probe(CellIndex(h.px, h.py + 1));
    const int above = Probe(CellIndex(h.px, h.py - 2));
    const int toleft = Probe(CellIndex(h.px - 1, h.py));
    const int toright = Probe(CellIndex(h.px + 1, h.py));

    if (h.poy < 0) {
      const bool bump = g.Solid(above) || (h.pox < -kLean && above - 10 > 0 && g.Solid(above - 10)) ||
                        (h.pox > kLean && above + 10 < kGridInts - 1 && g.Solid(above + 10));
      if (bump) h.poy = 0;
    }

    bool canleft = true, canright = true;
    if (h.pox < 0 && (h.px == 1 || SideBlocked(g, h, toleft, toleft))) canleft = false;
    if (h.pox > 0 && (h.px == kLastColumn - 1 || SideBlocked(g, h, toright, toleft))) canright = false;

    bool pushed = false;
    if (!g.Floor(below)) {
      h.pfall += kGravity;
    } else if (h.poy < 0) {
      h.pfall += kGravityOverFloor;
    }

    bool landed = false;
    auto land = [&](int index) {
      if (!landed && airborne) {
        result.fell = true;
        result.fallen = h.pFell;
        result.dies = h.pFell > kFallHeight;
      }
      landed = true;
      h.pfall = 0;
      h.pFloor = kFloorGrace;
      h.pFell = 0;
      h.poy = 0;
      const int kind = g.ints[index];
      if (kind == kCrumble) {
        g.ints[index + kStrength] -= 3;
        if (g.ints[index + kStrength] < 1) g.ints[index] = kEmpty;
      }
      if (!pushed) {
        if (kind == kConveyorLeft && canleft) {
          h.pox -= kConveyorPush;
          pushed = true;
        } else if (kind == kConveyorRight && canright) {
          h.pox += kConveyorPush;
          pushed = true;
        }
      }
    };
    if (g.Floor(below) && h.poy >= 0) land(below);
    if (h.pox < -kLean && g.Floor(below - 10) && h.poy >= 0) land(below - 10);
    if (h.pox > kLean && g.Floor(below + 10) && h.poy >= 0) land(below + 10);

    if (h.pfall > kMaxFall) h.pfall = kMaxFall;
    h.poy += h.pfall;
    h.pFell += h.pfall;
    Carry(h.poy, h.py);
    Carry(h.pox, h.px);

    if (frame <= hold) {
      if (side < 0 && canleft) h.pox -= kWalkStep;
      if (side > 0 && canright) h.pox += kWalkStep;
    }

    result.frames = frame;
    if (result.fell || h.py > kLastRow) {
      // Feet below the last row are a death too (the bottom row is closed
      // in every shipped map, so this is for maps being drawn).
      if (!result.fell) {
        result.fell = true;
        result.dies = true;
        result.fallen = h.pFell;
      }
      result.landX = h.px;
      result.landY = h.py;
      return result;
    }
    if (!landed) airborne = true;
  }
  return result;
}

std::vector<WalkOffEdge> WalkOffEdges(const std::string& unpacked) {
  const Cells g(unpacked);
  std::vector<WalkOffEdge> edges;
  if (static_cast<int>(unpacked.size()) != kMapLength) return edges;
  for (int y = 1; y < kLastRow; ++y) {
    for (int x = 1; x < kLastColumn; ++x) {
      const bool stands = g.Floor(CellIndex(x, y + 1)) && !g.Solid(CellIndex(x, y)) && !g.Solid(CellIndex(x, y - 1));
      if (!stands) continue;
      for (int side : {-1, 1}) {
        const int next = x + side;
        if (g.Floor(CellIndex(next, y + 1)) || g.Solid(CellIndex(next, y)) || g.Solid(CellIndex(next, y - 1))) continue;
        WalkOffEdge edge;
        edge.x = x;
        edge.y = y;
        edge.side = side;
        bool walks_off = false;
        for (int hold = 1; hold <= kLongestHold + 1; ++hold) {
          const WalkOffFall fall = PlayWalkOff(unpacked, x, y, side, hold > kLongestHold ? kHeldThroughout : hold);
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
