/*
 * Plays stored routes through the whole game and reads the route book. PlayRoute feeds one control
 * mask per frame through the harness and stops at a death or at the level's end. FinishLevel then
 * runs the tally frames until the next level is playing. EarliestLevels sets up levels one after
 * another to find where each map slot first appears. All of them read and write the same c_MyApp,
 * so a route is always played from whatever frame the game has reached.
 */
#include "tests/levels/route_play.h"

#include <fstream>
#include <sstream>

#include "game/gameplay/level_maps.h"
#include "tests/support/gameplay_driver.h"

// Story comes first in this table, so EarliestLevels meets story levels before the others.
const GameTypeRun kGameTypeRuns[3] = {{2, "story", 16}, {1, "endless", 10}, {3, "survivor", 10}};

const char* GameTypeName(int type) {
  for (const GameTypeRun& run : kGameTypeRuns)
    if (run.type == type) return run.name;
  return "?";
}

std::vector<LevelPlace> EarliestLevels(c_MyApp& app) {
  constexpr int kStoryEnd = 17;  // the level that shows the keyless map
  std::vector<LevelPlace> places(kLevelMapSlots);
  for (const GameTypeRun& run : kGameTypeRuns) {
    const int last = run.type == 2 ? kStoryEnd : run.levels;
    for (int level = 1; level <= last; ++level) {
      app.GameType = run.type;
      app.Level = level;
      app.p_GetLevel(level);
      LevelPlace& p = places[static_cast<size_t>(LevelMapSlot(app.LevImg))];
      // Level 0 marks an empty slot. Only a strictly lower level replaces a place, so a tie keeps
      // story: if story level 3 and endless level 3 show one slot, 3 < 3 fails and story stays.
      if (p.level == 0 || level < p.level) p = {run.type, level};
    }
  }
  return places;
}

namespace {

// The longest tally is one frame per 50 units of air, plus the frame that
// builds the next level.
constexpr int kTallyFrameLimit = 200;

}  // namespace

LevelPlay PlayRoute(GameHarness& game, const Route& route) {
  c_MyApp& app = game.app();
  LevelPlay play;
  play.air_max = app.AirMax;
  play.map = app.LevImg;
  const int lives = app.Lives, level = app.Level;
  for (unsigned mask : route) {
    const int air = app.Air;
    HoldControls(game, mask);
    game.Update();
    ++play.frames;
    // A lost life ends the play at once, with completed left false.
    if (app.Lives != lives) {
      play.died = true;
      break;
    }
    if (app.GameStage == 3 || app.Level != level) {
      // Completed only when the level ends on the route's very last frame. A 120-frame route that
      // reaches the door at frame 100 reports 100 frames and completed false.
      play.completed = play.frames == static_cast<int>(route.size());
      // This is the Air read before the final update, not after it.
      play.air_left = air;
      break;
    }
  }
  // Releases every control so nothing stays held into the tally.
  HoldControls(game, 0);
  return play;
}

bool FinishLevel(GameHarness& game) {
  c_MyApp& app = game.app();
  const int level = app.Level;
  for (int i = 0; i < kTallyFrameLimit; ++i) {
    game.Update();
    // An ended game also counts as finished, as on story level 17.
    if (app.EndofGame != 0) return true;
    if (app.Level == level + 1 && app.LevelLoading == 0 && app.GameStage == 1) return true;
  }
  return false;
}

bool ReadRouteBook(const std::string& path, RouteBook& book, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Skipped lines still advance number, so error messages name the file's own line.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string type_name;
    int level = 0;
    char colon = 0;
    words >> type_name >> level >> colon;
    int type = 0;
    for (const GameTypeRun& run : kGameTypeRuns)
      if (type_name == run.name) type = run.type;
    // An unknown type name leaves type 0. A failed read leaves level or colon at 0, so a line cut
    // short fails here too.
    if (type == 0 || level < 1 || colon != ':') {
      error = path + ":" + std::to_string(number) + ": not \"TYPE LEVEL: ROUTE\"";
      return false;
    }
    std::string rest;
    std::getline(words, rest);
    // The route text is whatever follows the colon. A later line for the same type and level
    // replaces an earlier one.
    book[{type, level}] = rest;
  }
  return true;
}
