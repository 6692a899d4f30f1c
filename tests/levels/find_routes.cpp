// find_routes: finds a route through every level the game sets up (story
// levels 1 to 16, endless and survivor levels 1 to 10) by a search over the
// real gameplay step, checks each by playing it through the whole game, and
// writes them all as the route book that levels_routes_test replays.
//
// usage: find_routes ROUTES_FILE [story|endless|survivor ...]
//
// Each game type is one game, played level after level as the routes chain.
// Run it after changing a map, the level set-up or the gameplay, then
// commit the new book (tests/levels/routes.txt) with the change. Naming game
// types searches only those and keeps the book's other routes.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/levelcheck/quiet_console.h"
#include "tests/levels/route_play.h"
#include "tests/levels/route_search.h"
#include "tests/support/gameplay_driver.h"

namespace {

bool Wanted(int argc, char** argv, const char* name) {
  if (argc <= 2) return true;
  for (int i = 2; i < argc; ++i)
    if (std::string(argv[i]) == name) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: find_routes ROUTES_FILE [story|endless|survivor ...]\n");
    return 2;
  }
  const std::string path = argv[1];
  RouteBook book;
  std::string error;
  ReadRouteBook(path, book, error);  // a missing book starts empty
  // Each route's note line ("# story 3 (map 3): ...") stays with a route
  // that is not searched again.
  std::map<std::pair<int, int>, std::string> notes;
  {
    std::ifstream old(path);
    std::string line;
    while (std::getline(old, line)) {
      for (const GameTypeRun& run : kGameTypeRuns) {
        const std::string head = "# " + std::string(run.name) + " ";
        if (line.rfind(head, 0) == 0) notes[{run.type, std::atoi(line.c_str() + head.size())}] = line;
      }
    }
  }

  bool all_found = true;
  for (const GameTypeRun& run : kGameTypeRuns) {
    if (!Wanted(argc, argv, run.name)) continue;
    GameHarness game;
    StartGame(game, run.type);
    for (int level = 1; level <= run.levels; ++level) {
      c_MyApp& app = game.app();
      Route route;
      RouteSearchStats stats;
      const auto start = std::chrono::steady_clock::now();
      const RouteAttempt* used = nullptr;
      {
        QuietConsole quiet;
        used = FindRouteInTurn(app, route, stats, kAllAttempts, std::getenv("FIND_ROUTES_VERBOSE") != nullptr);
      }
      const bool found = used != nullptr;
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (!found) {
        std::printf("%s %d (map %d): NO ROUTE after %lld moves, %.1f s\n", run.name, level, app.LevImg, stats.moves,
                    seconds);
        all_found = false;
        break;
      }
      const LevelPlay play = PlayRoute(game, route);
      std::printf("%s %d (map %d): %d frames, air left %d of %d, %lld moves searched in %.1f s%s\n", run.name, level,
                  play.map, play.frames, play.air_left, play.air_max, stats.moves, seconds,
                  play.completed ? "" : ": REPLAY FAILED");
      std::fflush(stdout);
      if (!play.completed || !FinishLevel(game)) {
        all_found = false;
        break;
      }
      book[{run.type, level}] = " " + EncodeRoute(route);
      notes[{run.type, level}] = "# " + std::string(run.name) + " " + std::to_string(level) + " (map " +
                                 std::to_string(play.map) + "): " + std::to_string(play.frames) +
                                 " frames, air left " + std::to_string(play.air_left) + " of " +
                                 std::to_string(play.air_max) + ", moves of " +
                                 std::to_string(used->frames_per_move) + " frames" +
                                 (used->time_slot > 0 ? " with waits" : "");
    }
  }

  std::ofstream out(path);
  out << "# Routes through every level the game sets up, one game per game type,\n"
         "# level after level. Found by tests/levels/find_routes (a search over the\n"
         "# real gameplay step) and replayed by levels_routes_test. Controls per\n"
         "# run of frames: J jump, L left, R right, - none; the count is frames.\n";
  for (const GameTypeRun& run : kGameTypeRuns)
    for (int level = 1; level <= run.levels; ++level) {
      const auto it = book.find({run.type, level});
      if (it == book.end()) continue;
      const auto note = notes.find({run.type, level});
      if (note != notes.end()) out << note->second << "\n";
      out << run.name << " " << level << ":" << it->second << "\n";
    }
  return all_found ? 0 : 1;
}
