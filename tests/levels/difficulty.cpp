#include "tests/levels/difficulty.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "game/gameplay/grid.h"
#include "tools/levelcheck/quiet_console.h"
#include "tests/levels/route_search.h"
#include "tests/support/gameplay_driver.h"

namespace {

constexpr int kPauseFrames[] = {15, 30};
// A pause counts as the cause of a death that follows within this many
// frames of going on; later the route was off its way anyway.
constexpr int kPauseFallout = 120;

// On a floor that still holds him where he stands now: the frame's landing
// test runs before its walking step, so a hero who has just walked over an
// edge still counts as landed in that frame.
bool Standing(c_MyApp& app) {
  if (app.pjump != 0 || app.pFloor != 4 || app.pfall != 0 || app.poy != 0) return false;
  auto floor_at = [&](int x) {
    const int cell = CellIndex(x, app.py + 1);
    return InGrid(cell) && app.p_isFloor(app.Grid[cell + kCellKind], 1) == 1;
  };
  return floor_at(app.px) || (app.pox < -0.25f && floor_at(app.px - 1)) || (app.pox > 0.25f && floor_at(app.px + 1));
}

// Holds `held` for `frames` frames, then plays the route from move `from`
// on; true when the hero dies before the door or the end of the fallout. A
// pause holds nothing; a late move holds on the controls of the move before.
bool DiesGoingOn(c_MyApp& app, const Route& route, size_t from, int frames, unsigned held) {
  const int lives = app.Lives;
  for (int i = 0; i < frames && app.Lives == lives; ++i) StepGameplay(app, held);
  for (size_t i = from; i < route.size() && i < from + kPauseFallout && app.Lives == lives; ++i) {
    StepGameplay(app, route[i]);
    if (app.GameStage == 3) break;
  }
  return app.Lives != lives;
}

void CountDeathAt(const c_MyApp& app, std::array<unsigned char, 32 * 24>& cells) {
  if (app.px < 0 || app.px >= 32 || app.py < 0 || app.py >= 24) return;
  unsigned char& count = cells[static_cast<size_t>(app.px + 32 * app.py)];
  if (count < 255) ++count;
}

std::vector<std::pair<int, int>> MostFirst(const std::vector<DelayMeasure>& delays,
                                           std::array<unsigned char, 32 * 24> DelayMeasure::*cells_of) {
  std::array<int, 32 * 24> cells{};
  for (const DelayMeasure& d : delays)
    for (size_t i = 0; i < cells.size(); ++i) cells[i] += (d.*cells_of)[i];
  std::vector<std::pair<int, int>> found;
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i] > 0) found.push_back({cells[i], static_cast<int>(i)});
  std::sort(found.rbegin(), found.rend());
  return found;
}

}  // namespace

LevelFacts SetUpLevel(GameHarness& game, int game_type, int level) {
  QuietConsole quiet;
  StartGame(game, game_type);
  c_MyApp& app = game.app();
  if (level != app.Level) {
    app.Level = level;
    app.p_GetLevel(level);
    StepGameplay(app, 0);  // builds it
  }
  LevelFacts facts;
  facts.map = app.LevImg;
  facts.air = app.AirMax;
  for (int y = app.gh; y >= 0; --y)
    for (int x = 0; x <= app.gw; ++x) {
      const int cell = CellIndex(x, y);
      const int kind = app.Grid[cell + kCellKind];
      facts.keys += kind == kTileKey;
      if (kind == kTileFlyer || kind == kTileWalker || kind == kTileDropper)
        facts.enemies.push_back({x, y, kind, app.Grid[cell + kCellSpeed], app.Grid[cell + kCellRange] / 16});
    }
  return facts;
}

int LevelFacts::FastEnemies() const {
  int fast = 0;
  for (const EnemyFacts& e : enemies) fast += e.speed == 2;
  return fast;
}

DelayMeasure MeasureDelay(GameHarness& game, int delay, int attempts) {
  QuietConsole quiet;
  c_MyApp& app = game.app();
  DelayMeasure m;
  m.delay = delay;
  for (int i = 0; i < delay; ++i) StepGameplay(app, 0);
  Route route;
  RouteSearchStats stats;
  const RouteAttempt* used = FindRouteInTurn(app, route, stats, attempts);
  if (used == nullptr) return m;
  m.found = true;
  m.coarse = used == &kRouteAttempts[0];
  m.frames = static_cast<int>(route.size());

  // The states before the last kSlipFrames + 1 frames, the one before
  // frame i at i % their count: where an early move starts.
  std::vector<GameplaySnapshot> recent(kSlipFrames + 1);
  size_t move_start = 0;  // first frame of the move under way
  for (size_t i = 0; i < route.size(); ++i) {
    recent[i % recent.size()].Take(app);
    if (i > 0 && route[i] != route[i - 1]) {
      const GameplaySnapshot& at_move = recent[i % recent.size()];
      for (int slip = -kSlipFrames; slip <= kSlipFrames; ++slip) {
        // An early move may cut the one before short, never leave it out.
        if (slip == 0 || (slip < 0 && i - move_start <= static_cast<size_t>(-slip))) continue;
        if (slip < 0) recent[(i + slip) % recent.size()].Restore(app);
        ++m.slips;
        // Early (slip < 0): the game stands at the frame that much before the
        // move and goes on with it; late: the move before is held on.
        if (DiesGoingOn(app, route, i, slip, route[i - 1])) {
          ++m.slip_deaths;
          CountDeathAt(app, m.slip_death_cells);
        }
        at_move.Restore(app);
      }
      move_start = i;
    }
    if (Standing(app) && (i == 0 || route[i] != route[i - 1])) {
      const GameplaySnapshot here(app);
      for (int pause : kPauseFrames) {
        ++m.pauses;
        if (DiesGoingOn(app, route, i, pause, 0)) {
          ++m.pause_deaths;
          CountDeathAt(app, m.death_cells);
        }
        here.Restore(app);
      }
    }
    m.air_left = app.Air;
    StepGameplay(app, route[i]);
  }
  return m;
}

LevelMeasure Summarise(const std::vector<DelayMeasure>& delays, int air) {
  LevelMeasure s;
  s.delays = static_cast<int>(delays.size());
  int least_air = -1;
  for (const DelayMeasure& d : delays) {
    if (!d.found) continue;
    ++s.found;
    s.coarse += d.coarse;
    if (least_air < 0 || d.air_left < least_air) least_air = d.air_left;
    s.longest_route = std::max(s.longest_route, d.frames);
    s.pauses += d.pauses;
    s.pause_deaths += d.pause_deaths;
    s.slips += d.slips;
    s.slip_deaths += d.slip_deaths;
  }
  s.least_air_percent = least_air < 0 || air <= 0 ? 0 : least_air * 100 / air;
  s.death_cells = MostFirst(delays, &DelayMeasure::death_cells);
  s.slip_death_cells = MostFirst(delays, &DelayMeasure::slip_death_cells);
  return s;
}
