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
// 2. The real executable full screen at 1920 x 1080 beside the minimal loop
//    (tests/reference/minimal_loop.cpp): process CPU on the title menu and
//    playing, and the game's resident memory (bench_full_screen.cpp).
// 3. The real executable's start-up beside the minimal program that clears
//    and presents: exec to the first frame on the screen
//    (bench_start_up.cpp).
//
// usage: game_bench [IDLE_FRAMES] [STARTS] [ROUNDS]   (defaults 600, 15 and 5)
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "native/gl_api.h"
#include "tests/game/game_bench.h"
#include "tests/support/game_harness.h"
#include "tests/support/gameplay_driver.h"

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
  void TexEnvi(GLenum, GLenum, GLint) override {}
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

}  // namespace

int main(int argc, char** argv) {
  const int idle_frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
  const int starts = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  MeasureHarness(idle_frames);
  std::fflush(stdout);
  MeasureFullScreen(rounds);
  std::fflush(stdout);
  MeasureStartUp(starts);
  return 0;
}
