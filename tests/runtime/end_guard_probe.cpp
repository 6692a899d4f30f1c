// A test program whose one test ends the process midway with status 0, in
// the way the environment variable END_GUARD_PROBE names: quit (the game's
// bbError("")), exit or quick_exit. end_guard_test runs it to see that the
// main every test program shares catches each. Not a test itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "native/runtime/error.h"

TEST(Probe, EndsTheProcess) {
  const char* how = std::getenv("END_GUARD_PROBE");
  const std::string end = how ? how : "";
  if (end == "quit") bbError("");
  if (end == "exit") std::exit(0);
  if (end == "quick_exit") std::quick_exit(0);
  FAIL() << "END_GUARD_PROBE must be quit, exit or quick_exit";
}
