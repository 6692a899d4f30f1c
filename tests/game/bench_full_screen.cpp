// game_bench, full screen: the real executable switched to full screen with
// F11 at 1920 x 1080, on the title menu and then playing the first level of
// the game type the menu offers first (the hero standing at the start),
// beside the minimal loop drawing its quads over a full-window textured
// backdrop at the same size.
//
// Each program has an X server of its own (Mesa's software OpenGL, so the
// rasteriser's work is CPU time of the process), so that neither takes the
// other's focus. They are measured in turns: while one runs for a round the
// other is stopped, and each figure is the median over the rounds of the CPU
// time of all the process's threads per second of wall time. With
// WENDLEFOSS_SCREENSHOTS set to a folder, what the game showed in each part
// is kept there as bench_title.png and bench_playing.png.
// Xvfb first: it brings gtest, which the macros of the X11 headers upset.
#include "tests/support/xvfb.h"

#include <signal.h>
#include <stb_image_write.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/game_bench.h"
#include "tests/support/game_process.h"
#include "tests/support/process_meter.h"
#include "tests/support/x11_close.h"

namespace {

constexpr int kWidth = 1920;  // the screen of XvfbEnvironment::kScreen
constexpr int kHeight = 1080;
constexpr int kReferenceQuads = 35;
constexpr double kRoundSeconds = 2.0;
// A program let go again first catches up with its schedule.
constexpr double kSettleSeconds = 0.5;

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

bool Xdotool(const std::string& display, const std::string& command) {
  const std::string line = "DISPLAY=" + display + " timeout 10 xdotool " + command + " >/dev/null 2>&1";
  return std::system(line.c_str()) == 0;
}

bool FocusGame(const std::string& display) {
  return Xdotool(display, "search --sync --onlyvisible --name '^Wendlefoss$' windowfocus --sync %1");
}

// A program on an X server of its own.
struct Program {
  pid_t xvfb = -1;
  std::string display;
  pid_t pid = -1;
  int output = -1;

  bool Start(const std::string& exe, const std::string& folder, const std::vector<std::string>& args) {
    display = StartXvfb(&xvfb);
    if (display.empty()) return false;
    pid = StartGame(exe, display, &output, folder, args);
    return pid > 0;
  }
  void Stop() {
    if (pid > 0) {
      kill(pid, SIGCONT);
      kill(pid, SIGTERM);
      WaitForGame(pid, output, std::chrono::seconds(10));
    }
    StopXvfb(xvfb);
  }
};

// The share of a core that run uses over one round while other is stopped.
double CpuShare(pid_t run, pid_t other) {
  kill(other, SIGSTOP);
  kill(run, SIGCONT);
  Wait(kSettleSeconds);
  const double cpu0 = ProcessCpuSeconds(run);
  const auto wall0 = std::chrono::steady_clock::now();
  Wait(kRoundSeconds);
  const double cpu = ProcessCpuSeconds(run) - cpu0;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  return cpu / wall;
}

struct Shares {
  double game = 0, reference = 0;
};

Shares Alternate(const Program& game, const Program& reference, int rounds) {
  std::vector<double> game_shares, reference_shares;
  for (int i = 0; i < rounds; ++i) {
    game_shares.push_back(CpuShare(game.pid, reference.pid));
    reference_shares.push_back(CpuShare(reference.pid, game.pid));
  }
  kill(game.pid, SIGCONT);
  kill(reference.pid, SIGCONT);
  return {Median(game_shares), Median(reference_shares)};
}

void KeepScreenshot(const Program& game, const char* name) {
  const char* folder = std::getenv("WENDLEFOSS_SCREENSHOTS");
  if (!folder) return;
  Display* display = XOpenDisplay(game.display.c_str());
  if (!display) return;
  const Window window = WaitForGameWindow(display);
  int width = 0, height = 0;
  const std::vector<Rgb8> pixels = window ? CaptureWindow(display, window, &width, &height) : std::vector<Rgb8>();
  XCloseDisplay(display);
  if (pixels.empty()) return;
  const std::string path = (std::filesystem::path(folder) / name).string();
  stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3);
}

// Loaded at 640 x 480, then switched to full screen, which loads the
// pictures again for the new size.
bool ReachFullScreen(const Program& game) {
  Display* display = XOpenDisplay(game.display.c_str());
  if (!display) return false;
  bool reached = WaitForGameWindow(display) && FocusGame(game.display);
  if (reached) {
    Wait(1.5);
    reached = Xdotool(game.display, "key F11") && WaitForGameWindow(display, kWidth, kHeight) &&
              FocusGame(game.display);
  }
  XCloseDisplay(display);
  if (reached) Wait(2);
  return reached;
}

void PrintShares(const char* name, const Shares& shares) {
  std::printf("  %-10s game %6.1f %%   minimal loop %6.1f %%   ratio %5.2f\n", name, shares.game * 100,
              shares.reference * 100, shares.reference > 0 ? shares.game / shares.reference : 0.0);
}

}  // namespace

void MeasureFullScreen(int rounds) {
  char name[] = "/tmp/wendlefoss-bench-XXXXXX";
  const std::string folder = mkdtemp(name) ? name : "";
  Program game, reference;
  const bool started =
      game.Start(WENDLEFOSS_EXE, folder, {}) &&
      reference.Start(MINIMAL_LOOP_EXE, "",
                      {std::to_string(kWidth), std::to_string(kHeight), std::to_string(kReferenceQuads),
                       "--fullscreen"});
  if (!started || !ReachFullScreen(game)) {
    std::printf("The game did not reach full screen: no full-screen figures\n");
  } else {
    const Shares title = Alternate(game, reference, rounds);
    const double title_memory = ResidentMiB(game.pid);
    KeepScreenshot(game, "bench_title.png");
    // The menu reads keys held at an update: a press is held a while.
    Xdotool(game.display, "keydown Return sleep 0.2 keyup Return");
    Wait(1.5);
    const Shares playing = Alternate(game, reference, rounds);
    const double playing_memory = ResidentMiB(game.pid);
    KeepScreenshot(game, "bench_playing.png");
    std::printf("Full screen at %d x %d beside the minimal loop (%d quads over a textured backdrop),\n"
                "process CPU as a share of one core, median of %d alternating rounds of %.0f s:\n",
                kWidth, kHeight, kReferenceQuads, rounds, kRoundSeconds);
    PrintShares("title", title);
    PrintShares("playing", playing);
    std::printf("  resident memory: game %.1f MiB on the title, %.1f MiB playing; minimal loop %.1f MiB\n",
                title_memory, playing_memory, ResidentMiB(reference.pid));
  }
  game.Stop();
  reference.Stop();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
