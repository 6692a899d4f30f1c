// How hard a level is for a newcomer, measured on the real gameplay step.
//
// A newcomer does not start moving in the level's first frame, and does not
// move with the search's exact timing. So a level is measured from a range
// of start delays (frames stood still where the hero appears before the
// first move), and from each delay:
//   - whether the route search finds a way to the door at all, and whether
//     it finds one with its coarse 8-frame moves (a way that needs no exact
//     timing);
//   - the share of the air the route leaves at the door;
//   - pauses: wherever the route has the hero standing at the start of a
//     move, he stops there for a quarter or half a second and then goes on
//     as the route goes; a pause that ends in a death within two seconds
//     counts against the level (a way that a hesitation punishes);
//   - slips: every move of the route (a change of the controls held) is
//     made up to kSlipFrames frames early or late, the route going on from
//     it as it goes (early: the move before is cut short; late: it is held
//     on), and a slip that ends in a death within two seconds counts
//     against the level (a way that a press or a release a few frames off
//     punishes). A move is not made so early that the move before it is
//     left out.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "tests/support/game_harness.h"

struct EnemyFacts {
  int x = 0, y = 0;  // home cell
  int kind = 0;      // tile kind: 4 flyer, 5 walker, 6 dropper
  int speed = 0;     // sixteenths of a cell a frame, 1 or 2
  int range = 0;     // cells either way of home
};

struct LevelFacts {
  int map = 0;  // LevImg
  int keys = 0;
  int air = 0;  // AirMax
  std::vector<EnemyFacts> enemies;  // in the order the grid build meets them
  int FastEnemies() const;
};

struct DelayMeasure {
  int delay = 0;
  bool found = false;
  bool coarse = false;  // found with the 8-frame moves
  int frames = 0;       // the route's frames, the delay not counted
  int air_left = 0;     // at the door, the delay counted
  int pauses = 0;
  int pause_deaths = 0;
  int slips = 0;
  int slip_deaths = 0;
  // Where the hero was when a pause or a slip ended in a death: counts per
  // cell.
  std::array<unsigned char, 32 * 24> death_cells{};
  std::array<unsigned char, 32 * 24> slip_death_cells{};
};

// The most frames a slip moves a move, either way.
constexpr int kSlipFrames = 4;

// Sets the level of the game type up as a player meets it: a new game of
// that type, the level set up from its seed and its first frame played.
// Returns what it holds.
LevelFacts SetUpLevel(GameHarness& game, int game_type, int level);

// On a level just set up: stands still for delay frames, searches a route
// with the first `attempts` searches (route_search.h) and measures it.
DelayMeasure MeasureDelay(GameHarness& game, int delay, int attempts);

// One line of figures for a level over its delays.
struct LevelMeasure {
  int delays = 0;
  int found = 0;
  int coarse = 0;
  int least_air_percent = 0;  // over the delays with a route; 0 without one
  int longest_route = 0;      // frames
  int pauses = 0;
  int pause_deaths = 0;
  int slips = 0;
  int slip_deaths = 0;
  std::vector<std::pair<int, int>> death_cells;       // pauses: (count, x + 32 y), most first
  std::vector<std::pair<int, int>> slip_death_cells;  // slips, likewise
};
LevelMeasure Summarise(const std::vector<DelayMeasure>& delays, int air);
