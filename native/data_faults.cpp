/*
 * Prints on standard error the data files the game cannot use, at most once per file for the whole
 * run, and opens data files for reading so that any failed open is reported there with its cause.
 */
#include "native/data_faults.h"

#include <cerrno>
#include <cstring>
#include <set>

#include "native/bbgame.h"
#include "native/sys.h"

void bbReportDataFault(const String& file, const std::string& problem) {
  static std::set<std::string> reported;
  const std::string name = file.ToUtf8();
  // The set only grows, so a second problem with the same file is never printed, even when it
  // differs from the first.
  if (!reported.insert(name).second) return;
  std::fprintf(stderr, "wendlefoss: data file %s: %s\n", name.c_str(), problem.c_str());
  std::fflush(stderr);
}

std::FILE* bbOpenDataFile(BBGame& game, const String& path, String* name) {
  std::FILE* file = game.OpenFile(path, "rb");
  // Saved at once, since OpenedFile and the later checks may change errno before strerror reads
  // it.
  const int error = errno;
  const String& opened = game.OpenedFile();
  *name = opened.Empty() ? path : opened;
  if (file) return file;
  if (opened.Empty()) {
    bbReportDataFault(*name, "is in no data folder the game knows");
  } else if (const char* kind = sys::NotAFileName(sys::Examine(opened.ToUtf8()).kind)) {
    bbReportDataFault(*name, std::string("is ") + kind + ", not a file");
  } else {
    bbReportDataFault(*name, std::string("cannot be opened (") + std::strerror(error) + ")");
  }
  return nullptr;
}
