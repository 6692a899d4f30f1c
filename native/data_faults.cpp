#include "native/data_faults.h"

#include <cstdio>
#include <cstring>
#include <set>

void bbReportDataFault(const String& file, const std::string& problem) {
  static std::set<std::string> reported;
  const std::string name = file.ToUtf8();
  if (!reported.insert(name).second) return;
  std::fprintf(stderr, "wendlefoss: data file %s: %s\n", name.c_str(), problem.c_str());
  std::fflush(stderr);
}

std::string bbOpenFailure(const String& opened_file, int error) {
  if (opened_file.Empty()) return "is in no data folder the game knows";
  return std::string("cannot be opened (") + std::strerror(error) + ")";
}
