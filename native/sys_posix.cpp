#include "native/sys.h"

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

extern char** environ;

namespace sys {
namespace {

std::string g_program_name;

double MonotonicNow() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::string WorkingDir() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

}  // namespace

double Seconds() {
  static const double start = MonotonicNow();
  return MonotonicNow() - start;
}

void SleepMillis(int ms) {
  if (ms <= 0) return;
  timespec left = {ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&left, &left) == -1 && errno == EINTR) {
  }
}

void SetProgramName(const char* argv0) { g_program_name = argv0 ? argv0 : ""; }

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n > 0) return std::string(buffer, static_cast<size_t>(n));
  // No /proc (a chroot, another system): fall back to how we were started.
  if (!g_program_name.empty() && g_program_name.find('/') != std::string::npos) {
    return g_program_name[0] == '/' ? g_program_name : WorkingDir() + "/" + g_program_name;
  }
  return WorkingDir() + "/wendlefoss";
}

std::string ExecutableDir() {
  std::string path = ExecutablePath();
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool OpenUrl(const std::string& url) {
  // posix_spawnp with an argument vector: the address is never parsed by a
  // shell. The game does not wait for the opener (it may run as long as the
  // browser does); openers from earlier calls are reaped here.
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid;
  return posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0;
}

}  // namespace sys
