// The real game executable started as a player starts it, under the test's
// display: its output, its end, its window and what the window shows.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

struct Finished {
  int status = -1;  // exit status, or -1 when it did not end in time
  std::string output;
};

// Starts the executable with DISPLAY set to display ("" for none), in the
// working folder folder ("" for this one), with the arguments args, its
// standard output and standard error on one pipe (so a failed run shows what
// a sanitizer reported).
inline pid_t StartGame(const std::string& exe, const std::string& display, int* output_fd,
                       const std::string& folder = "", const std::vector<std::string>& args = {}) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    // A test program that dies mid-test (a failed assertion's exit, a
    // sanitizer's halt) takes its game with it: an orphaned game would keep
    // the test runner's output pipe open and hang the whole run.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    if (display.empty()) {
      unsetenv("DISPLAY");
    } else {
      setenv("DISPLAY", display.c_str(), 1);
    }
    setenv("ALSOFT_DRIVERS", "null", 1);
    if (!folder.empty() && chdir(folder.c_str()) != 0) _exit(126);
    std::vector<char*> argv = {const_cast<char*>(exe.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  close(fds[1]);
  *output_fd = fds[0];
  return pid;
}

// The test's own connection to the game's display. A window of the game's
// can go away between a look-up and a read (F11 makes a new one, a test
// destroys one); Xlib's default handler would end the test program for that,
// so errors are ignored and the read finds nothing.
inline Display* OpenGameDisplay(const char* name) {
  Display* display = XOpenDisplay(name);
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  return display;
}

inline Finished WaitForGame(pid_t pid, int output_fd, std::chrono::seconds limit) {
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

inline Window FindWindowNamed(Display* display, Window parent, const char* name) {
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

// The game's window once it is mapped (and, when width is given, has that
// width and height), or 0 after about 5 seconds.
inline Window WaitForGameWindow(Display* display, int width = 0, int height = 0) {
  for (int tries = 0; tries < 500; ++tries) {
    Window window = FindWindowNamed(display, DefaultRootWindow(display), "Wendlefoss");
    XWindowAttributes attributes;
    if (window && XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
        (width == 0 || (attributes.width == width && attributes.height == height))) {
      return window;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

struct Rgb8 {
  unsigned char r, g, b;
};

// True when p is within 2 of (r, g, b) in each channel.
inline bool Near(const Rgb8& p, int r, int g, int b) {
  return std::abs(p.r - r) <= 2 && std::abs(p.g - g) <= 2 && std::abs(p.b - b) <= 2;
}

// The window's pixels, top row first; empty when it cannot be read.
inline std::vector<Rgb8> CaptureWindow(Display* display, Window window, int* width, int* height) {
  std::vector<Rgb8> pixels;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return pixels;
  XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return pixels;
  *width = attributes.width;
  *height = attributes.height;
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      pixels.push_back({static_cast<unsigned char>((p & image->red_mask) >> 16),
                        static_cast<unsigned char>((p & image->green_mask) >> 8),
                        static_cast<unsigned char>(p & image->blue_mask)});
    }
  }
  XDestroyImage(image);
  return pixels;
}
