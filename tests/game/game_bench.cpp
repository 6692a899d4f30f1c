// Benchmark: what the game itself costs, as figures.
//
// 1. The real c_MyApp in the headless harness (640 x 480, the real batching
//    renderer over an OpenGL stand-in that does nothing but count draws):
//    main-thread CPU per update and per render while the asset loader runs
//    (each update loads one asset from the data folder), in the idle
//    title mode after it, on the title menu at its busiest (full score
//    lists, the wheel spinning), a busy gameplay frame (the story level with
//    the most enemies, the hero walking to and fro, every particle slot in
//    use), and OpenGL draw calls per frame.
// 2. The real executable under its own X server (Mesa's software OpenGL):
//    wall time from exec to its window being mapped and to the first frame
//    that shows the loading screen, the median over several starts. (The
//    frame before it, drawn before the first update, is the plain black
//    clear, which a capture cannot tell from the new window.)
//
// usage: game_bench [IDLE_FRAMES] [STARTS]   (defaults 600 and 5)
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "native/gl_api.h"
#include "tests/support/game_harness.h"
#include "tests/support/gameplay_driver.h"
#include "tests/support/game_process.h"
#include "tests/support/x11_close.h"
#include "tests/support/xvfb.h"

namespace {

constexpr int kLoaderRuns = 20;

double ThreadCpuMs() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// OpenGL that does nothing: texture names, no errors, and a draw count.
class NullGL : public GLApi {
 public:
  void Viewport(GLint, GLint, GLsizei, GLsizei) override {}
  void MatrixMode(GLenum) override {}
  void LoadIdentity() override {}
  void Ortho(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble) override {}
  void EnableClientState(GLenum) override {}
  void VertexPointer(GLint, GLenum, GLsizei, const void*) override {}
  void TexCoordPointer(GLint, GLenum, GLsizei, const void*) override {}
  void ColorPointer(GLint, GLenum, GLsizei, const void*) override {}
  void Enable(GLenum) override {}
  void Disable(GLenum) override {}
  void BlendFunc(GLenum, GLenum) override {}
  void DrawArrays(GLenum, GLint, GLsizei) override { ++draws; }
  void DrawElements(GLenum, GLsizei, GLenum, const void*) override { ++draws; }
  void ClearColor(GLclampf, GLclampf, GLclampf, GLclampf) override {}
  void Clear(GLbitfield) override {}
  void Scissor(GLint, GLint, GLsizei, GLsizei) override {}
  void ReadPixels(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*) override {}
  void GenTextures(GLsizei n, GLuint* textures) override {
    for (int i = 0; i < n; ++i) textures[i] = next++;
  }
  void BindTexture(GLenum, GLuint) override {}
  void TexParameteri(GLenum, GLenum, GLint) override {}
  void TexImage2D(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) override {}
  void TexSubImage2D(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) override {}
  void PixelStorei(GLenum, GLint) override {}
  GLenum GetError() override { return GL_NO_ERROR; }
  void DeleteTextures(GLsizei, const GLuint*) override {}
  long draws = 0;
  GLuint next = 1;
};

struct Phase {
  double update_ms = 0, render_ms = 0;
  long frames = 0, draws = 0;
  void Print(const char* name) const {
    std::printf("  %-22s update %8.4f ms CPU   render %8.4f ms CPU   %6.1f draw calls/frame   (%ld frames)\n", name,
                update_ms / frames, render_ms / frames, static_cast<double>(draws) / frames, frames);
  }
};

void MeasureFrame(GameHarness& game, NullGL& gl, Phase* phase) {
  const double t0 = ThreadCpuMs();
  game.Update();
  const double t1 = ThreadCpuMs();
  const long draws_before = gl.draws;
  game.Render();
  const double t2 = ThreadCpuMs();
  phase->update_ms += t1 - t0;
  phase->render_ms += t2 - t1;
  phase->draws += gl.draws - draws_before;
  phase->frames += 1;
}

void MeasureGameplay(GameHarness& game, NullGL& gl, int frames, Phase* phase) {
  c_MyApp& app = game.app();
  app.Set[5] = 1;  // music and effects, as a player has it
  app.GameType = 2;
  app.GameMode = kModeNewGame;
  game.Update();
  app.Level = BusiestStoryLevel(app);
  app.p_GetLevel(app.Level);
  for (int i = 0; i < frames; ++i) {
    const unsigned jump = i % 30 == 0 ? kHoldJump : 0u;
    HoldControls(game, (i / 90) % 2 ? kHoldLeft | jump : kHoldRight | jump);
    // Sparks enough to keep all 200 particle slots busy, and lives enough to
    // keep playing.
    app.p_Poof(320, 200, 1 + i % 7, 10);
    app.Lives = 3;
    MeasureFrame(game, gl, phase);
  }
}

void MeasureHarness(int idle_frames) {
  GameHarness::Options options;
  options.real_renderer = true;
  GameHarness game(options);
  NullGL gl;
  SetGLApi(&gl);
  game.Boot();
  Phase loading, idle;
  for (int run = 0; run < kLoaderRuns; ++run) {
    game.app().p_Reload();
    while (game.app().Q_Loader > 0) MeasureFrame(game, gl, &loading);
  }
  for (int i = 0; i < idle_frames; ++i) MeasureFrame(game, gl, &idle);
  // The title menu's busiest frame: both score lists full of wide scores
  // and the wheel kept spinning, back and forth between its end stops.
  c_MyApp& app = game.app();
  for (int i = 0; i < 60; ++i) app.High[i] = 9876543 - i * 1111;
  Phase menu;
  for (int i = 0; i < idle_frames; ++i) {
    if (std::fabs(app.MenuAccel) < 1) app.MenuAccel = (i / 60) % 2 == 0 ? -30.0f : 30.0f;
    MeasureFrame(game, gl, &menu);
  }
  Phase play;
  MeasureGameplay(game, gl, idle_frames, &play);
  std::printf("The game in the harness, 640 x 480, main thread:\n");
  loading.Print("asset loader");
  idle.Print("title mode (idle)");
  menu.Print("title, wheel spinning");
  play.Print("gameplay (busy level)");
  SetGLApi(&game.gl());
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void MeasureStart(int starts) {
  pid_t xvfb = -1;
  const std::string display_name = StartXvfb(&xvfb);
  if (display_name.empty()) {
    std::printf("Xvfb did not start: no start-up figures\n");
    return;
  }
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  Display* display = XOpenDisplay(display_name.c_str());
  std::vector<double> mapped, first_frame;
  for (int i = 0; display && i < starts; ++i) {
    char name[] = "/tmp/wendlefoss-bench-XXXXXX";
    const std::string folder = mkdtemp(name) ? name : "";
    const auto start = std::chrono::steady_clock::now();
    auto since = [&] {
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    int output = -1;
    const pid_t pid = StartGame(WENDLEFOSS_EXE, display_name, &output, folder);
    const Window window = WaitForGameWindow(display);
    if (window) mapped.push_back(since());
    for (int tries = 0; window && tries < 5000; ++tries) {
      int w = 0, h = 0;
      const std::vector<Rgb8> pixels = CaptureWindow(display, window, &w, &h);
      if (!pixels.empty() && pixels[0].r == 40 && pixels[0].g == 40 && pixels[0].b == 80) {
        first_frame.push_back(since());
        break;
      }
    }
    if (window) SendCloseRequest(display, window);
    WaitForGame(pid, output, std::chrono::seconds(10));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  if (display) XCloseDisplay(display);
  StopXvfb(xvfb);
  std::printf("The executable under Xvfb, median of %d starts:\n", starts);
  std::printf("  exec to window mapped              %8.1f ms\n", Median(mapped));
  std::printf("  exec to loading screen on screen   %8.1f ms\n", Median(first_frame));
}

}  // namespace

int main(int argc, char** argv) {
  const int idle_frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
  const int starts = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  MeasureHarness(idle_frames);
  MeasureStart(starts);
  return 0;
}
