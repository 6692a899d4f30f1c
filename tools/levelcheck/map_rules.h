// The rules every level map keeps so that the game can read it and a player
// can finish it: the frame of walls, keys and door, a closed bottom floor,
// hazards resting on something, and no enemy able to reach the hero where he
// appears.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace levels {

enum class MapRole {
  kOrdinary,  // maps 0..15: 1 to 13 keys and a 2 x 2 door
  kKeyless,   // the map of numbers 17..62: no key, no door
  kSpecial,   // the special map: keys, a door, and the hero's start cell 'S'
};

MapRole RoleOfSlot(int slot);

struct MapSummary {
  int keys = 0;
  int doorX = -1, doorY = -1;  // top-left door cell, -1 without a door
  int startX = 1, startY = 22;
  int flyers = 0, walkers = 0, verticals = 0;
  int standingHazards = 0, hangingHazards = 0;
  int crumbling = 0, conveyors = 0;
  std::vector<std::string> problems;  // empty when the map keeps every rule
};

// Checks an unpacked map (1024 characters) in the given role.
MapSummary CheckMap(const std::string& unpacked, MapRole role);

// The columns (horizontal enemies) or rows (vertical ones) that the enemy at
// home cell (x, y) of an unpacked map can stand on, over every range and
// speed a level may give it, moved by the game's own enemy step; empty when
// no enemy lives there.
std::set<int> EnemyReach(const std::string& unpacked, int x, int y);

}  // namespace levels
