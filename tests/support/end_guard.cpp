/*
 * Arms at test program start and disarms at its end. It registers one handler for exit, quick_exit
 * and the game's bbAtExit, which, if the process ends while armed, writes the running test's name
 * to standard error with raw write calls and leaves with kEndedMidRunStatus.
 */
#include "tests/support/end_guard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "native/runtime/error.h"

namespace {

// Read while the process ends, so plain memory: no destructor may have run.
pid_t g_guarded_pid = 0;  // 0 outside the run
char g_running[512] = "";  // the running test's name, "" between tests

void Write(const char* text) {
  // Loops because write may take only part of the text; any error or zero-byte write stops
  // silently.
  for (size_t left = std::strlen(text); left > 0;) {
    const ssize_t n = write(STDERR_FILENO, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

void OnProcessEnd() {
  // The pid check keeps a forked death-test child, which inherits these handlers and globals, from
  // reporting as the test process.
  if (g_guarded_pid == 0 || g_guarded_pid != getpid()) return;
  Write("\n[  ENDED   ] ");
  Write(g_running[0] != '\0' ? g_running : "(between tests)");
  Write(": the process ended in the middle of the test run; the tests after it never ran\n");
  // _exit ends the process at once with status 1, without running the remaining exit handlers.
  _exit(kEndedMidRunStatus);
}

class EndGuard : public testing::EmptyTestEventListener {
  void OnTestProgramStart(const testing::UnitTest&) override { g_guarded_pid = getpid(); }
  void OnTestStart(const testing::TestInfo& test) override {
    std::snprintf(g_running, sizeof g_running, "%s.%s", test.test_suite_name(), test.name());
  }
  void OnTestEnd(const testing::TestInfo&) override { g_running[0] = '\0'; }
  // Disarming here lets the normal exit after RUN_ALL_TESTS pass through untouched.
  void OnTestProgramEnd(const testing::UnitTest&) override { g_guarded_pid = 0; }
};

}  // namespace

void GuardAgainstEndsMidRun() {
  std::atexit(&OnProcessEnd);
  std::at_quick_exit(&OnProcessEnd);
  bbAtExit(&OnProcessEnd);
  testing::UnitTest::GetInstance()->listeners().Append(new EndGuard);
}
