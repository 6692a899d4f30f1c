// The real game executable as a player starts it: how it ends and what it
// prints.
#include <gtest/gtest.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/support/x11_close.h"

namespace {

struct Finished {
  int status = -1;  // exit status, or -1 when it did not end in time
  std::string output;
};

// Starts the game with DISPLAY set to display ("" for none).
pid_t StartGame(const std::string& display, int* output_fd) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    if (display.empty()) {
      unsetenv("DISPLAY");
    } else {
      setenv("DISPLAY", display.c_str(), 1);
    }
    setenv("ALSOFT_DRIVERS", "null", 1);
    execl(WENDLEFOSS_EXE, WENDLEFOSS_EXE, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  *output_fd = fds[0];
  return pid;
}

Finished WaitForGame(pid_t pid, int output_fd, std::chrono::seconds limit) {
  Finished result;
  fcntl(output_fd, F_SETFL, O_NONBLOCK);
  auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(output_fd, buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<size_t>(n));
    if (waitpid(pid, &status, WNOHANG) == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      close(output_fd);
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  close(output_fd);
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

Window FindWindowNamed(Display* display, Window parent, const char* name) {
  char* window_name = nullptr;
  if (XFetchName(display, parent, &window_name) && window_name) {
    bool match = std::string(window_name) == name;
    XFree(window_name);
    if (match) return parent;
  }
  Window root, up, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, parent, &root, &up, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i) found = FindWindowNamed(display, children[i], name);
    if (children) XFree(children);
  }
  return found;
}

TEST(GameProcess, WithoutADisplayItSaysSoAndFails) {
  int output = -1;
  pid_t pid = StartGame("", &output);
  ASSERT_GT(pid, 0);
  Finished run = WaitForGame(pid, output, std::chrono::seconds(10));
  EXPECT_EQ(run.status, 255);
  EXPECT_NE(run.output.find("glfwInit failed\n"), std::string::npos) << run.output;
}

// The game started on the test's display, its window found, and the loop
// left to run a little.
class RunningGame : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display_name = std::getenv("DISPLAY");
    ASSERT_NE(display_name, nullptr);
    pid = StartGame(display_name, &output);
    ASSERT_GT(pid, 0);
    display = XOpenDisplay(display_name);
    ASSERT_NE(display, nullptr);
    for (int tries = 0; tries < 500 && !window; ++tries) {
      window = FindWindowNamed(display, DefaultRootWindow(display), "Wendlefoss");
      if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(window, 0u) << "the game's window never appeared";
    // Shown only once it is wholly made, OpenGL drawable and all.
    XWindowAttributes attributes = {};
    for (int tries = 0; tries < 500 && attributes.map_state != IsViewable; ++tries) {
      XGetWindowAttributes(display, window, &attributes);
      if (attributes.map_state != IsViewable) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(attributes.map_state, IsViewable);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  void TearDown() override {
    if (display) XCloseDisplay(display);
  }

  pid_t pid = -1;
  int output = -1;
  Display* display = nullptr;
  Window window = 0;
};

TEST_F(RunningGame, ClosingTheWindowEndsTheGameWithStatusZero) {
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  EXPECT_EQ(attributes.width, 640);
  EXPECT_EQ(attributes.height, 480);
  SendCloseRequest(display, window);
  Finished run = WaitForGame(pid, output, std::chrono::seconds(10));
  EXPECT_EQ(run.status, 0) << run.output;
}

// Another program destroying the window, or cutting the game's connection
// to the display, ends the game as the close button does: status 0 and
// nothing printed by Xlib.
struct OutsideEnd {
  const char* name;
  int (*act)(Display*, XID);
  const char* xlib_message;  // what Xlib's own handler would have printed
};

class EndedFromOutside : public RunningGame, public ::testing::WithParamInterface<OutsideEnd> {};

TEST_P(EndedFromOutside, EndsAsTheCloseButtonDoes) {
  GetParam().act(display, window);
  XFlush(display);
  Finished run = WaitForGame(pid, output, std::chrono::seconds(10));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find(GetParam().xlib_message), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Cases, EndedFromOutside,
                         ::testing::Values(OutsideEnd{"WindowDestroyed", XDestroyWindow, "X Error"},
                                           OutsideEnd{"ConnectionKilled", XKillClient, "X connection"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
