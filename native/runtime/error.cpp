#include "native/runtime/error.h"

#include <signal.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

#include "native/runtime/string.h"

namespace {

ExitHandler g_exit_handler = nullptr;

constexpr int kMaxExitSteps = 8;
void (*g_exit_steps[kMaxExitSteps])() = {};
int g_exit_step_count = 0;

constexpr char kErrorPrefix[] = "Marmox Runtime Error : ";

// The signal handler cannot format or allocate: each report is a literal.
#define FATAL_LINE(text) "Marmox Runtime Error : " text "\n\n"
constexpr char kSegvReport[] = FATAL_LINE("Memory access violation");
constexpr char kIllReport[] = FATAL_LINE("Illegal instruction");
constexpr char kFpeReport[] = FATAL_LINE("Floating point exception");
constexpr char kOtherReport[] = FATAL_LINE("Unknown signal");
#undef FATAL_LINE

template <size_t N>
void WriteLiteral(const char (&text)[N]) {
  size_t done = 0;
  while (done < N - 1) {
    ssize_t n = write(STDOUT_FILENO, text + done, N - 1 - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void OnFatalSignal(int sig) {
  switch (sig) {
    case SIGSEGV: WriteLiteral(kSegvReport); break;
    case SIGILL: WriteLiteral(kIllReport); break;
    case SIGFPE: WriteLiteral(kFpeReport); break;
    default: WriteLiteral(kOtherReport); break;
  }
  _exit(kFatalExitStatus);
}

void PrintUtf8Line(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

}  // namespace

int bbPrint(const String& text) {
  PrintUtf8Line(text.ToUtf8());
  return 0;
}

int bbDebugLog(const String& text) { return bbPrint(text); }

void bbError(const String& message) {
  if (message.Empty()) bbExit(0);
  PrintUtf8Line(kErrorPrefix + message.ToUtf8());
  // No source positions are recorded in this build, so the stack report is
  // the single empty line. There is no debugger to wait for: the process
  // ends here rather than reading commands from standard input.
  PrintUtf8Line("");
  bbExit(kFatalExitStatus);
}

String ThrowableObject::Message() const { return String(); }

void bbDieUncaught(const String& message) {
  PrintUtf8Line(std::string(kErrorPrefix) + "Uncaught Marmox Exception");
  PrintUtf8Line(message.ToUtf8());
  bbExit(kFatalExitStatus);
}

void bbInstallSignalHandlers() {
  struct sigaction action = {};
  action.sa_handler = OnFatalSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGSEGV, SIGILL, SIGFPE}) sigaction(sig, &action, nullptr);
}

ExitHandler bbSetExitHandler(ExitHandler handler) {
  const ExitHandler replaced = g_exit_handler;
  g_exit_handler = handler;
  return replaced;
}

void bbAtExit(void (*release)()) {
  if (g_exit_step_count < kMaxExitSteps) g_exit_steps[g_exit_step_count++] = release;
}

void bbExit(int status) {
  std::fflush(stdout);
  if (g_exit_handler) g_exit_handler(status);
  // Each step runs once even if it ends up calling bbExit again.
  while (g_exit_step_count > 0) g_exit_steps[--g_exit_step_count]();
  std::fflush(stdout);
#if defined(__SANITIZE_ADDRESS__)
  // The checked build looks for leaks when main returns, which the game
  // never does: a quit runs the check here instead, and a leak ends the
  // process with the checker's report and status.
  if (status == 0) __lsan_do_leak_check();
#endif
  std::_Exit(status);
}
