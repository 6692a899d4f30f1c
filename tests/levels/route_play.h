// Plays routes through the whole game, as a player would: the real keys
// held for each frame and one full update per frame (the dispatch, the
// gameplay step, the in-game overlay), from the first frame of a level to
// the touch of its door, then the air tally until the next level is built.
//
// The stored routes (routes.txt, written by find_routes) chain: each game
// type's levels are played one after the other in one game, so every route
// starts from exactly the state the game reaches by playing the ones before.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/levels/route_script.h"
#include "tests/support/game_harness.h"

struct GameTypeRun {
  int type;  // GameType: 1 endless, 2 story, 3 survivor
  const char* name;
  int levels;  // levels proven from level 1 on
};
// Story levels 1 to 16, endless and survivor levels 1 to 10.
extern const GameTypeRun kGameTypeRuns[3];
// "story", "endless" or "survivor".
const char* GameTypeName(int type);

// A level of a game type.
struct LevelPlace {
  int type = 0, level = 0;
};
// Each map slot's earliest level: the lowest level number of any game type
// that shows it (story first where two tie; story levels up to 17, the one
// that shows the keyless map), so its colours, enemies and title are those a
// player first meets it with. Sets up every level it looks at: set up the
// one wanted afterwards.
std::vector<LevelPlace> EarliestLevels(c_MyApp& app);

struct LevelPlay {
  bool completed = false;  // the door was touched in the route's last frame
  bool died = false;
  int frames = 0;          // frames played
  int air_left = 0;        // air when the door was touched
  int air_max = 0;
  int map = 0;             // LevImg
};

// Plays route from the present frame of the game's level.
LevelPlay PlayRoute(GameHarness& game, const Route& route);

// After a completed level: runs the tally with no control held until the
// next level is built and playing, or the game has ended. False when
// neither happened in reasonable time.
bool FinishLevel(GameHarness& game);

// The stored routes: (game type, level) -> route text.
using RouteBook = std::map<std::pair<int, int>, std::string>;
bool ReadRouteBook(const std::string& path, RouteBook& book, std::string& error);
