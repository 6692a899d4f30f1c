#include "native/data_faults.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "native/bbgame.h"

void bbReportDataFault(const String& path, const std::string& problem) {
  static std::set<std::string> reported;
  String file = path;
  if (BBGame* game = BBGame::Game()) {
    const String mapped = game->PathToFilePath(path);
    if (!mapped.Empty()) file = mapped;
  }
  const std::string name = file.ToUtf8();
  if (!reported.insert(name).second) return;
  std::fprintf(stderr, "wendlefoss: data file %s: %s\n", name.c_str(), problem.c_str());
  std::fflush(stderr);
}

std::string bbOpenFailure(const String& path) {
  const int error = errno;
  BBGame* game = BBGame::Game();
  if (game && game->PathToFilePath(path).Empty()) return "is in no data folder the game knows";
  return std::string("cannot be opened (") + std::strerror(error) + ")";
}
