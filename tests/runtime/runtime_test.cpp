// The runtime's own machinery: text, number conversion, checked arrays and
// the fatal-error report.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "native/runtime/array.h"
#include "native/runtime/error.h"
#include "native/runtime/string.h"
#include "tests/support/exit_trap.h"
#include "tests/support/temp_folder.h"

namespace {

// Runs statement with standard output captured; returns {status, output}.
template <typename Statement>
std::pair<int, std::string> RunCapturingOutput(Statement&& statement) {
  testing::internal::CaptureStdout();
  int status = ExitStatusOf(statement);
  return {status, testing::internal::GetCapturedStdout()};
}

TEST(FloatToText, UsesSeventeenDigitsAndMarksWholeNumbers) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0.0"},           {1.0, "1.0"},     {-3.0, "-3.0"},
      {0.5, "0.5"},           {0.1, "0.10000000000000001"},
      {1e20, "1e+20"},        {640.0, "640.0"}, {1.5e-7, "1.4999999999999999e-07"},
  };
  for (const auto& c : cases) EXPECT_EQ(String::FromFloat(c.value).ToUtf8(), c.text) << c.value;
}

TEST(TextToInt, ReadsALeadingDecimalInteger) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"42", 42},     {"-17|", -17},     {"  7x", 7},  {"", 0},
      {"abc", 0},     {"-", 0},          {"12.9", 12}, {"2147483647", 2147483647},
      {"99999999999", 2147483647},       {"-2147483648", -2147483647 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(String(c.text).ToInt(), c.value) << c.text;
  EXPECT_EQ(String::FromInt(-2147483647 - 1).ToUtf8(), "-2147483648");
}

TEST(Text, KeepsUtf16UnitsAndRoundTripsUtf8) {
  const String text = String::FromUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82");  // a, e-acute, euro, emoji
  ASSERT_EQ(text.Length(), 5);
  EXPECT_EQ(text.At(1), 0xE9);
  EXPECT_EQ(text.At(2), 0x20AC);
  EXPECT_EQ(text.At(3), 0xD83D);  // the emoji is a surrogate pair
  EXPECT_EQ(text.ToUtf8(), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82");
  EXPECT_EQ((String("ab") + String("cd")).Slice(1, 3).ToUtf8(), "bc");
}

TEST(Text, ReadingOutsideIsFatal) {
  auto [status, output] = RunCapturingOutput([] { String("ab").At(2); });
  EXPECT_EQ(status, kFatalExitStatus);
  EXPECT_EQ(output, "Marmox Runtime Error : Character index out of range\n\n");
}

TEST(Array, SharesItsElementsAndChecksEveryIndex) {
  Array<int> a(3);
  Array<int> b = a;  // the same array, not a copy
  b[2] = 7;
  EXPECT_EQ(a[2], 7);
  EXPECT_EQ(Array<int>().Length(), 0);

  for (int bad : {-1, 3}) {
    auto [status, output] = RunCapturingOutput([&] { a[bad] = 1; });
    EXPECT_EQ(status, kFatalExitStatus);
    EXPECT_EQ(output, "Marmox Runtime Error : Array index out of range\n\n") << bad;
  }
}

TEST(FatalError, EmptyMessageQuitsQuietlyWithStatusZero) {
  auto [status, output] = RunCapturingOutput([] { bbError(""); });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(output, "");
}

TEST(FatalError, UncaughtExceptionReportsItsMessage) {
  auto [status, output] = RunCapturingOutput([] { bbDieUncaught("broken"); });
  EXPECT_EQ(status, kFatalExitStatus);
  EXPECT_EQ(output, "Marmox Runtime Error : Uncaught Marmox Exception\nbroken\n");
}

// The real exit path, in a child process: the report, status 255, and no
// wait for a debugger on standard input (which is left open and empty, so a
// read would hang until the test's timeout). The child writes its report
// into this run's own folder, so no other run's report can stand in for it.
TEST(FatalErrorDeathTest, ReportsAndExitsWithoutReadingInput) {
  const TempFolder folder;
  const std::string log = folder.File("fatal_report.txt");
  EXPECT_EXIT(
      {
        int never_written[2];
        if (pipe(never_written) == 0) dup2(never_written[0], STDIN_FILENO);
        std::freopen(log.c_str(), "w", stdout);
        bbError("out of cheese");
      },
      testing::ExitedWithCode(255), "");
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "Marmox Runtime Error : out of cheese\n\n");
}

void* volatile g_block;

// A block nothing points to any more. Out of line, so that no copy of its
// address is left in the caller's registers or stack.
__attribute__((noinline)) void LoseABlock() {
  g_block = std::malloc(4096);
  g_block = nullptr;
}

// The game ends through std::_Exit, past the leak check that a return from
// main would run; in the checked build a quit runs it all the same.
TEST(FatalErrorDeathTest, AQuitInTheCheckedBuildReportsLeaks) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "only the checked build looks for leaks";
#endif
  EXPECT_EXIT(
      {
        LoseABlock();
        bbExit(0);
      },
      [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; },
      "LeakSanitizer: detected memory leaks");
}

TEST(FatalErrorDeathTest, SignalsBecomeFatalErrors) {
  const struct {
    int sig;
    const char* report;
  } cases[] = {
      {SIGSEGV, "Marmox Runtime Error : Memory access violation\n\n"},
      {SIGFPE, "Marmox Runtime Error : Floating point exception\n\n"},
      {SIGILL, "Marmox Runtime Error : Illegal instruction\n\n"},
  };
  const TempFolder folder;
  for (const auto& c : cases) {
    const std::string log = folder.File("signal_report" + std::to_string(c.sig) + ".txt");
    EXPECT_EXIT(
        {
          std::freopen(log.c_str(), "w", stdout);
          bbInstallSignalHandlers();
          std::raise(c.sig);
        },
        testing::ExitedWithCode(255), "");
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), c.report) << c.sig;
  }
}

}  // namespace
