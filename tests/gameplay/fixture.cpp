/*
 * Builds fixture levels from text and plays them in a real game. A Room holds 32 rows of 32 map
 * characters, and Map joins them into one 1024-character string. FixtureGame keeps that string and
 * writes it over the app's LevDat on every frame in which a level is loading, so both Load's
 * set-up and a restart after a death build the grid from the room; Load must therefore come before
 * any Step. The helpers below turn a frame into text and compare traces with golden files.
 */
#include "tests/gameplay/fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

// Rows 24..31 stay all '0'; only rows 0..23 get the side walls.
Room::Room() : rows_(32, std::string(32, '0')) {
  for (int y = 0; y <= 23; ++y) rows_[y][0] = rows_[y][31] = '3';
  rows_[0] = rows_[23] = std::string(32, '3');
  // A level without keys ends the game, so every room keeps one out of reach.
  rows_[1][30] = 'A';
}

Room& Room::Put(int x, int y, const std::string& cells) {
  rows_.at(y).replace(x, cells.size(), cells);
  return *this;
}

String Room::Map() const {
  std::string all;
  for (const std::string& row : rows_) all += row;
  return String(all.c_str());
}

FixtureGame::FixtureGame(int game_type, int sound_mode) { StartGame(harness, game_type, sound_mode); }

void FixtureGame::Load(const Room& room) {
  map_ = room.Map();
  // p_GetLevel puts the stored map in LevDat and starts loading, so the Step after it, which sees
  // map_ set, swaps the room in before the grid is built.
  app().p_GetLevel(app().Level);
  Step();
}

void FixtureGame::Step(unsigned mask, int frames) {
  for (int i = 0; i < frames; ++i) {
    // A restart set up the stored map; the fixture stays the level.
    if (app().LevelLoading > 0 && !map_.Empty()) app().LevDat = map_;
    StepGameplay(app(), mask);
  }
}

bool FixtureGame::StepUntil(const std::function<bool()>& done, unsigned mask, int limit) {
  for (int frame = 0; frame < limit && !done(); ++frame) Step(mask);
  return done();
}

std::string HeroLine(const c_MyApp& app) {
  char line[200];
  std::snprintf(line, sizeof line, "cell %2d,%2d off %+.3f,%+.3f jump %2d fall %.2f fell %5.2f floor %d stage %d",
                app.px, app.py, app.pox, app.poy, app.pjump, app.pfall, app.pFell, app.pFloor, app.GameStage);
  return line;
}

int LiveParticles(const c_MyApp& app) {
  int live = 0;
  for (int slot = 1; slot <= 200; ++slot) live += app.Part[slot * 10] > 0 ? 1 : 0;
  return live;
}

void ExpectTrace(const std::string& name, const std::string& trace) {
  const std::string path = std::string(WENDLEFOSS_TRACE_DIR) + "/" + name + ".txt";
  // A value starting with '1' rewrites the golden file and skips the comparison.
  if (const char* update = std::getenv("WENDLEFOSS_UPDATE_TRACES"); update && *update == '1') {
    std::ofstream(path) << trace;
    return;
  }
  std::ifstream file(path);
  ASSERT_TRUE(file) << "no golden trace " << path << " (WENDLEFOSS_UPDATE_TRACES=1 writes it)";
  std::stringstream golden;
  golden << file.rdbuf();
  // Line by line, so a failure names the first frame that differs.
  std::istringstream want(golden.str()), got(trace);
  std::string w, g;
  for (int line = 1;; ++line) {
    const bool more_w = static_cast<bool>(std::getline(want, w));
    const bool more_g = static_cast<bool>(std::getline(got, g));
    if (!more_w && !more_g) break;
    // A missing or extra line shows as "(end)" on its side.
    ASSERT_EQ(more_g ? g : "(end)", more_w ? w : "(end)") << name << " line " << line;
  }
}
