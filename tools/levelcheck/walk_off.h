// Deadly walk-offs: ledge ends a hero can walk off, without jumping, into a
// fall that kills him on landing.
//
// A walk-off is played by the game's own hero step on the map's level
// (ledge_level.h). A landing after more than the game's fall limit (6.5
// cells) kills, which from a standing start is a drop of seven rows or more.
//
// The hero stands still at the ledge's end, then holds the way off for a
// number of frames and lets go (or holds on until he lands): a newcomer who
// walks off a moment too long drops close to the ledge, one who keeps going
// drifts further out. An edge is deadly when any of these ends in a fatal
// landing.
#pragma once

#include <string>
#include <vector>

#include "ledge_level.h"

namespace levels {

// The hero standing with his feet in cell (x, y) of the unpacked map, still,
// holds toward side (-1 left, +1 right) for hold frames and then lets go.
LedgeFall PlayWalkOff(const std::string& unpacked, int x, int y, int side, int hold);

struct WalkOffEdge : LedgeEnd {
  int deepestDrop = 0;  // rows between ledge and the deepest fatal landing; 0 when none kills
  bool Deadly() const { return deepestDrop > 0; }
};

// Every ledge end of the map the hero can stand at and step off, each with
// its deepest fatal drop over the holds tried.
std::vector<WalkOffEdge> WalkOffEdges(const std::string& unpacked);

// Only the deadly ones, in map order (top row first, left to right).
std::vector<WalkOffEdge> DeadlyWalkOffs(const std::string& unpacked);

}  // namespace levels
