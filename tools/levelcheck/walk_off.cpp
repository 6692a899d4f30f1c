#include "walk_off.h"

#include <algorithm>

#include "map_text.h"

namespace levels {

LedgeFall PlayWalkOff(const std::string& unpacked, int x, int y, int side, int hold) {
  LedgeLevel level(unpacked);
  level.StandAt(x, y);
  return level.PlayOut(side, hold, false);
}

std::vector<WalkOffEdge> WalkOffEdges(const std::string& unpacked) {
  std::vector<WalkOffEdge> edges;
  if (static_cast<int>(unpacked.size()) != kMapLength) return edges;
  LedgeLevel level(unpacked);
  for (const LedgeEnd& end : level.Ends()) {
    WalkOffEdge edge;
    edge.x = end.x;
    edge.y = end.y;
    edge.side = end.side;
    bool walks_off = false;
    for (int hold = 1; hold <= kLongestHold + 1; ++hold) {
      level.StandAt(end.x, end.y);
      const LedgeFall fall = level.PlayOut(end.side, hold > kLongestHold ? kHeldThroughout : hold, false);
      walks_off = walks_off || fall.fell;
      if (fall.dies) edge.deepestDrop = std::max(edge.deepestDrop, fall.landY - end.y);
    }
    if (walks_off) edges.push_back(edge);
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
