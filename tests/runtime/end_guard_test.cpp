// The test programs' guard against the process ending mid-run: a test that
// quits the program fails loudly whichever way it ends the process, while a
// death test's child still ends as its statement asks.
#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "native/runtime/error.h"
#include "tests/support/end_guard.h"

namespace {

struct Finished {
  int status = -1;
  std::string output;  // standard output and error
};

Finished RunProbe(const std::string& end) {
  Finished run;
  FILE* pipe = popen(("END_GUARD_PROBE=" + end + " '" WENDLEFOSS_END_GUARD_PROBE "' 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

TEST(EndGuard, EndsMidTestFailTheProgram) {
  for (const char* end : {"quit", "exit", "quick_exit"}) {
    SCOPED_TRACE(end);
    const Finished run = RunProbe(end);
    EXPECT_EQ(run.status, kEndedMidRunStatus) << run.output;
    EXPECT_NE(run.output.find("[  ENDED   ] Probe.EndsTheProcess"), std::string::npos) << run.output;
  }
}

TEST(EndGuardDeathTest, ADeathTestsChildEndsAsItsStatementAsks) {
  for (const char* style : {"fast", "threadsafe"}) {
    SCOPED_TRACE(style);
    GTEST_FLAG_SET(death_test_style, style);
    EXPECT_EXIT(bbError(""), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(std::exit(0), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(bbExit(3), testing::ExitedWithCode(3), "");
  }
}

}  // namespace
