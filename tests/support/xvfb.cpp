/*
 * Runs a private Xvfb server as a child process and ties it into GoogleTest. StartXvfb forks, lets
 * Xvfb pick a free display and report it through a pipe, and returns ":" plus that number;
 * StopXvfb ends the server by its pid. The environment pairs the two around a whole test program
 * and points the program's own display variables at the server.
 */
#include "tests/support/xvfb.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

std::string StartXvfb(pid_t* pid, const std::vector<std::string>& options) {
  int fds[2];
  if (pipe(fds) != 0) return "";
  // Built before the fork, so the child's argv can point into this string.
  const std::string fd_text = std::to_string(fds[1]);
  *pid = fork();
  if (*pid == 0) {
    close(fds[0]);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDOUT_FILENO);
    dup2(devnull, STDERR_FILENO);
    std::vector<const char*> argv = {"Xvfb", "-displayfd", fd_text.c_str(), "-screen", "0",
                                     XvfbEnvironment::kScreen, "-nolisten", "tcp", "-noreset"};
    for (const std::string& option : options) argv.push_back(option.c_str());
    argv.push_back(nullptr);
    execvp("Xvfb", const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  // The parent's write end is closed so that the read below sees end-of-file if Xvfb dies without
  // writing.
  close(fds[1]);
  // Xvfb writes the display number and a newline once it accepts clients.
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  // Empty means Xvfb exited, or exec failed with 127, before reporting; the child is reaped and
  // the pid cleared.
  if (number.empty()) {
    StopXvfb(*pid);
    *pid = -1;
    return "";
  }
  return ":" + number;
}

void StopXvfb(pid_t pid) {
  // A pid of -1 from a failed start does nothing here, so TearDown after a failed SetUp sends no
  // signal.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

void XvfbEnvironment::SetUp() {
  display_ = StartXvfb(&pid_);
  ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
  setenv("DISPLAY", display_.c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

void XvfbEnvironment::TearDown() {
  StopXvfb(pid_);
  pid_ = -1;
}
