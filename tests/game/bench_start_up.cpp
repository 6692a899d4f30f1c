// game_bench, start-up: wall time from exec to the first frame on the
// screen, for the real executable and for the minimal program that clears
// its window and presents it, started in turns under one X server.
//
// The server's root window is white, and a new window shows what lies under
// it until its program presents a frame; both programs' first frame is
// black. So the first frame is there when the window's top-left pixel is no
// longer white. The window is looked for and read as fast as the server
// answers.
// Xvfb first: it brings gtest, which the macros of the X11 headers upset.
#include "tests/support/xvfb.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/game_bench.h"
#include "tests/support/game_process.h"
#include "tests/support/process_meter.h"
#include "tests/support/x11_close.h"

namespace {

constexpr auto kStartLimit = std::chrono::seconds(10);
constexpr unsigned long kWhite = 0xffffff;

// The windows looked at come and go while they are read.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

struct Start {
  double mapped_ms = -1, first_frame_ms = -1;
};

Start TimeStart(Display* display, const std::string& display_name, const std::string& exe, const char* title) {
  char name[] = "/tmp/wendlefoss-bench-XXXXXX";
  const std::string folder = mkdtemp(name) ? name : "";
  Start start;
  const auto exec = std::chrono::steady_clock::now();
  auto since = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - exec).count(); };
  int output = -1;
  const pid_t pid = StartGame(exe, display_name, &output, folder);
  Window window = 0;
  while (pid > 0 && start.first_frame_ms < 0 && std::chrono::steady_clock::now() - exec < kStartLimit) {
    if (!window) window = FindWindowNamed(display, DefaultRootWindow(display), title);
    XWindowAttributes attributes;
    if (!window || !XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
      continue;
    }
    if (start.mapped_ms < 0) start.mapped_ms = since();
    XImage* corner = XGetImage(display, window, 0, 0, 1, 1, AllPlanes, ZPixmap);
    if (!corner) continue;
    if ((XGetPixel(corner, 0, 0) & 0xffffff) != kWhite) start.first_frame_ms = since();
    XDestroyImage(corner);
  }
  if (window) SendCloseRequest(display, window);
  WaitForGame(pid, output, std::chrono::seconds(10));
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return start;
}

}  // namespace

void MeasureStartUp(int starts) {
  pid_t xvfb = -1;
  const std::string display_name = StartXvfb(&xvfb, {"-wr"});
  Display* display = display_name.empty() ? nullptr : XOpenDisplay(display_name.c_str());
  if (!display) {
    std::printf("Xvfb did not start: no start-up figures\n");
    StopXvfb(xvfb);
    return;
  }
  XSetErrorHandler(IgnoreXErrors);
  std::vector<double> game_mapped, game_frame, reference_mapped, reference_frame;
  for (int i = 0; i < starts; ++i) {
    const Start game = TimeStart(display, display_name, WENDLEFOSS_EXE, "Wendlefoss");
    const Start reference = TimeStart(display, display_name, MINIMAL_START_EXE, "Minimal start");
    if (game.first_frame_ms < 0 || reference.first_frame_ms < 0) continue;
    game_mapped.push_back(game.mapped_ms);
    game_frame.push_back(game.first_frame_ms);
    reference_mapped.push_back(reference.mapped_ms);
    reference_frame.push_back(reference.first_frame_ms);
  }
  XCloseDisplay(display);
  StopXvfb(xvfb);
  const double game_ms = Median(game_frame), reference_ms = Median(reference_frame);
  std::printf("Start-up under Xvfb beside the minimal clear-and-present program, median of %zu alternating starts:\n",
              game_frame.size());
  std::printf("  exec to window mapped         game %7.1f ms   minimal %7.1f ms\n", Median(game_mapped),
              Median(reference_mapped));
  std::printf("  exec to first frame shown     game %7.1f ms   minimal %7.1f ms   ratio %5.2f\n", game_ms,
              reference_ms, reference_ms > 0 ? game_ms / reference_ms : 0.0);
}
