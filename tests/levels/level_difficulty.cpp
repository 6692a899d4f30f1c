// level_difficulty: how hard each level the game sets up is for a newcomer
// (difficulty.h says what is measured), one line per level.
//
// usage: level_difficulty [--jobs N] [--delays FIRST:STEP:LAST] [--coarse] [--map N] [--details]
//                         [story|endless|survivor ...]
//
// Story levels 1 to 16, endless and survivor levels 1 to 10; naming game
// types measures only those, --map N only the levels that show map N (as
// the map files number them: 0 to 15, "special"). Delays default to 0:8:120
// (16 starts, up to two seconds late). --coarse tries only the 8-frame
// search, which is much quicker on hard levels and says less about them.
// --details lists each level's enemies as its set-up makes them and the
// cells where pauses and slips ended in deaths (a map's sore spots). The
// searches run in N worker processes (4 by default; the game keeps its
// state in globals, so one game per process).
//
// Columns: the level's map, keys and enemies (how many of them fast), its
// air in frames; then over the delays: starts from which a route was found,
// of them the ones found with coarse moves, the least air a route left, the
// longest route in frames, the pauses along the routes that ended in a
// death, and the moves made a few frames early or late that did.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/gameplay/level_maps.h"
#include "tests/levels/difficulty.h"
#include "tests/levels/route_play.h"
#include "tests/levels/route_search.h"

namespace {

struct Level {
  int type, level;
  LevelFacts facts;
};

struct Job {
  int type, level, delay;
};

struct Shared {
  std::atomic<int> next;
  std::atomic<int> done;
};

struct Options {
  int jobs = 4;
  int first = 0, step = 8, last = 120;
  int attempts = kAllAttempts;
  std::string map;  // "" for every map
  bool details = false;
  std::vector<std::string> types;
};

bool Wanted(const Options& options, const char* name) {
  if (options.types.empty()) return true;
  for (const std::string& t : options.types)
    if (t == name) return true;
  return false;
}

bool ParseArguments(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--jobs" && i + 1 < argc) {
      options.jobs = std::atoi(argv[++i]);
      if (options.jobs < 1) return false;
    } else if (arg == "--delays" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%d:%d:%d", &options.first, &options.step, &options.last) != 3) return false;
      if (options.first < 0 || options.step < 1 || options.last < options.first) return false;
    } else if (arg == "--coarse") {
      options.attempts = kCoarseAttempts;
    } else if (arg == "--map" && i + 1 < argc) {
      options.map = argv[++i];
    } else if (arg == "--details") {
      options.details = true;
    } else if (arg == "story" || arg == "endless" || arg == "survivor") {
      options.types.push_back(arg);
    } else {
      return false;
    }
  }
  return true;
}

// The map a level shows, as the map files are named (map00.txt is "0").
std::string MapName(int number) {
  const int slot = LevelMapSlot(number);
  if (slot == kKeylessMapSlot) return "keyless";
  if (slot == kSpecialMapSlot) return "special";
  return std::to_string(slot);
}

constexpr size_t kDeathCellsShown = 8;

const char* EnemyKind(int kind) { return kind == 4 ? "flyer" : kind == 5 ? "walker" : "dropper"; }

// A worker: takes the next job until none is left.
void Work(const std::vector<Job>& jobs, Shared* shared, DelayMeasure* results, int attempts) {
  GameHarness game;
  for (;;) {
    const int i = shared->next.fetch_add(1);
    if (i >= static_cast<int>(jobs.size())) break;
    const Job& job = jobs[static_cast<size_t>(i)];
    SetUpLevel(game, job.type, job.level);
    results[i] = MeasureDelay(game, job.delay, attempts);
    const int done = shared->done.fetch_add(1) + 1;
    std::fprintf(stderr, "\r%d of %zu searches", done, jobs.size());
  }
}

void PrintDeathCells(const char* what, const std::vector<std::pair<int, int>>& cells) {
  if (cells.empty()) return;
  std::printf("    %s deaths with the hero at", what);
  for (size_t i = 0; i < cells.size() && i < kDeathCellsShown; ++i)
    std::printf(" %d,%d (%d)", cells[i].second % 32, cells[i].second / 32, cells[i].first);
  std::printf("\n");
}

void PrintLevel(const Level& level, const LevelMeasure& s, bool details) {
  const LevelFacts& f = level.facts;
  const std::string name = std::string(GameTypeName(level.type)) + " " + std::to_string(level.level);
  const std::string enemy_count =
      std::to_string(f.enemies.size()) + " (" + std::to_string(f.FastEnemies()) + " fast)";
  const std::string routes = std::to_string(s.found) + "/" + std::to_string(s.delays);
  const std::string pauses = std::to_string(s.pause_deaths) + "/" + std::to_string(s.pauses) + " (" +
                             std::to_string(s.pauses > 0 ? s.pause_deaths * 100 / s.pauses : 0) + "%)";
  const std::string slips = std::to_string(s.slip_deaths) + "/" + std::to_string(s.slips) + " (" +
                            std::to_string(s.slips > 0 ? s.slip_deaths * 100 / s.slips : 0) + "%)";
  std::printf("%-12s %7s %5d %12s %5d %8s %7d %8d%% %7d %14s %15s\n", name.c_str(), MapName(f.map).c_str(), f.keys,
              enemy_count.c_str(), f.air, routes.c_str(), s.coarse, s.least_air_percent, s.longest_route,
              pauses.c_str(), slips.c_str());
  if (!details) return;
  for (const EnemyFacts& e : f.enemies)
    std::printf("    %-6s at %2d,%-2d speed %d range %d\n", EnemyKind(e.kind), e.x, e.y, e.speed, e.range);
  PrintDeathCells("pause", s.death_cells);
  PrintDeathCells("slip", s.slip_death_cells);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArguments(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: level_difficulty [--jobs N] [--delays FIRST:STEP:LAST] [--coarse] [--map N] [--details] "
                 "[story|endless|survivor ...]\n");
    return 2;
  }
  // The levels and what they hold, set up here before the workers start
  // (one game at a time per process).
  std::vector<Level> levels;
  {
    GameHarness game;
    for (const GameTypeRun& run : kGameTypeRuns) {
      if (!Wanted(options, run.name)) continue;
      for (int level = 1; level <= run.levels; ++level) {
        Level l{run.type, level, SetUpLevel(game, run.type, level)};
        if (options.map.empty() || MapName(l.facts.map) == options.map) levels.push_back(l);
      }
    }
  }
  std::vector<Job> jobs;
  for (const Level& l : levels)
    for (int delay = options.first; delay <= options.last; delay += options.step)
      jobs.push_back({l.type, l.level, delay});

  const size_t bytes = sizeof(Shared) + jobs.size() * sizeof(DelayMeasure);
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    std::perror("level_difficulty: mmap");
    return 1;
  }
  Shared* shared = new (memory) Shared{{0}, {0}};
  auto* results = new (shared + 1) DelayMeasure[jobs.size()];

  std::fflush(stdout);
  std::vector<pid_t> workers;
  for (int w = 0; w < options.jobs; ++w) {
    const pid_t pid = fork();
    if (pid == 0) {
      Work(jobs, shared, results, options.attempts);
      _exit(0);
    }
    if (pid > 0) workers.push_back(pid);
  }
  bool failed = workers.empty();
  for (pid_t pid : workers) {
    int status = 0;
    waitpid(pid, &status, 0);
    failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  std::fprintf(stderr, "\n");
  if (failed || shared->done.load() != static_cast<int>(jobs.size())) {
    std::fprintf(stderr, "level_difficulty: a worker failed\n");
    return 1;
  }

  std::printf("delays %d:%d:%d, %s searches\n", options.first, options.step, options.last,
              options.attempts == kCoarseAttempts ? "coarse" : "all");
  std::printf("%-12s %7s %5s %12s %5s %8s %7s %9s %7s %14s %15s\n", "level", "map", "keys", "enemies", "air",
              "routes", "coarse", "least air", "longest", "pause deaths", "slip deaths");
  const size_t per_level = jobs.size() / (levels.empty() ? 1 : levels.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    const std::vector<DelayMeasure> delays(results + i * per_level, results + (i + 1) * per_level);
    PrintLevel(levels[i], Summarise(delays, levels[i].facts.air), options.details);
  }
  return 0;
}
