#include "native/sys.h"

#include <fcntl.h>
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

std::FILE* BeginReplace(const std::string& path, std::string* temp_path) {
  *temp_path = path + "." + std::to_string(getpid()) + ".tmp";
  // 0666 less the umask, as a plain fopen would create it; never through a
  // link someone left at that name.
  int fd = open(temp_path->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    close(fd);
    unlink(temp_path->c_str());
  }
  return file;
}

bool CommitReplace(std::FILE* file, const std::string& temp_path, const std::string& path) {
  // A full disk often shows only here: the bytes sat in the stdio buffer or
  // the page cache until the flush, the sync or the close.
  bool ok = std::fflush(file) == 0;
  ok = fsync(fileno(file)) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  ok = ok && rename(temp_path.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(temp_path.c_str());
    return false;
  }
  // Make the rename itself survive a power cut; the file is already whole
  // either way, so a folder that cannot be synced does not fail the write.
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

void AbandonReplace(std::FILE* file, const std::string& temp_path) {
  std::fclose(file);
  unlink(temp_path.c_str());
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
