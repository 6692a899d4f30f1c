#include "walk_off.h"

#include <algorithm>
#include <optional>

namespace levels {
namespace {

// Every hold off one ledge end, which the edge's deepest drop gathers;
// nothing when no walk leaves the ledge.
std::optional<WalkOffEdge> WalkOff(LedgeLevel& level, const LedgeEnd& end) {
  WalkOffEdge edge;
  static_cast<LedgeEnd&>(edge) = end;
  bool walks_off = false;
  for (int hold = 1; hold <= kLongestHold + 1; ++hold) {
    level.StandAt(end.x, end.y);
    const LedgeFall fall = level.PlayOut(end.side, hold > kLongestHold ? kHeldThroughout : hold, false);
    walks_off = walks_off || fall.fell;
    if (fall.dies) edge.deepestDrop = std::max(edge.deepestDrop, fall.landY - end.y);
  }
  if (!walks_off) return std::nullopt;
  return edge;
}

}  // namespace

LedgeFall PlayWalkOff(const std::string& unpacked, int x, int y, int side, int hold) {
  LedgeLevel level(unpacked);
  level.StandAt(x, y);
  return level.PlayOut(side, hold, false);
}

std::vector<WalkOffEdge> WalkOffEdges(const std::string& unpacked) {
  return JudgeLedgeEnds<WalkOffEdge>(unpacked, WalkOff);
}

std::vector<WalkOffEdge> DeadlyWalkOffs(const std::string& unpacked) { return OnlyDeadly(WalkOffEdges(unpacked)); }

}  // namespace levels
