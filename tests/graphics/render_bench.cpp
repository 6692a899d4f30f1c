// Benchmark: the cost of rendering a typical game frame, as figures.
//
// A frame is replayed the way the game's render pass does it: a clear
// rectangle, then about 800 sprite records from three sheets plus some
// rectangles, each record setting alpha, colour and blend before it draws,
// all scaled from the 640 x 480 virtual screen to the window. Runs under its
// own X server with Mesa's software OpenGL, at 640 x 480 and 1920 x 1080,
// and prints per frame: the main thread's CPU time inside the render, the
// whole process's CPU time (Mesa rasterises on worker threads), wall time
// including the buffer swap, OpenGL draw calls, and the page faults the main
// thread takes over the whole frame (memory the heap gave back to the kernel
// and has to fault in again).
//
// Beside it, the same frame drawn straight with OpenGL 1.1 (raw_frame.h)
// and its process CPU time: the two are drawn in turns, a fifth of the
// frames at a time, and each figure is the median over those rounds, so
// the ratio holds on a machine that other work shares.
//
// usage: graphics_render_bench [FRAMES]   (default 300 measured frames)
#include <GLFW/glfw3.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "modules/tarn/app.h"
#include "modules/tarn/graphics.h"
#include "modules/tarn/image.h"
#include "native/gl_api.h"
#include "native/glfw_game.h"
#include "tests/graphics/counting_gl.h"
#include "tests/graphics/fixtures.h"
#include "tests/graphics/raw_frame.h"
#include "tests/support/xvfb.h"

namespace {

constexpr int kSprites = 800;
constexpr int kRects = 40;
constexpr int kWarmUpFrames = 30;
constexpr int kRounds = 5;
constexpr float kClear[3] = {0, 0, 40};

struct Record {
  int sheet;  // -1: a rectangle
  float x, y, rotation, sx, sy;
  int frame;
  float alpha, r, g, b;
};

struct Sheet {
  int width, height, frame;
  std::shared_ptr<c_Image> image;
};

double Seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

long MainThreadFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt + usage.ru_majflt;
}

unsigned g_seed = 1234;
float Random() {
  g_seed = g_seed * 1664525u + 1013904223u;
  return (g_seed >> 8) / 16777216.0f;
}

class FrameApp : public c_App {
 public:
  int p_OnRender() override {
    const float w = static_cast<float>(bb_app_DeviceWidth()), h = static_cast<float>(bb_app_DeviceHeight());
    bb_graphics_SetColor(kClear[0], kClear[1], kClear[2]);
    bb_graphics_SetAlpha(1);
    bb_graphics_DrawRect(-1, -1, w + 2, h + 2);
    const float scale = std::max(w / 640, h / 480);
    for (const Record& r : records) {
      bb_graphics_SetAlpha(r.alpha);
      bb_graphics_SetColor(r.r, r.g, r.b);
      bb_graphics_SetBlend(0);
      if (r.sheet < 0) {
        bb_graphics_DrawRect(r.x * scale, r.y * scale, r.sx * scale, r.sy * scale);
      } else {
        bb_graphics_DrawImage2((*sheets)[r.sheet].image, r.x * scale, r.y * scale, r.rotation, r.sx * scale,
                               r.sy * scale, r.frame);
      }
    }
    return 0;
  }
  std::vector<Record> records;
  std::vector<Sheet>* sheets = nullptr;
};

std::vector<Sheet> MakeSheets(const TempFolder& folder) {
  std::vector<Sheet> sheets = {{256, 256, 32, nullptr}, {128, 128, 16, nullptr}, {512, 256, 64, nullptr}};
  for (size_t s = 0; s < sheets.size(); ++s) {
    Sheet& sheet = sheets[s];
    std::vector<Rgba> pixels(static_cast<size_t>(sheet.width) * sheet.height);
    for (int y = 0; y < sheet.height; ++y) {
      for (int x = 0; x < sheet.width; ++x) {
        const unsigned char a = ((x / 4 + y / 4) % 3) ? 255 : 0;  // some transparent texels
        pixels[y * sheet.width + x] = {static_cast<unsigned char>(x), static_cast<unsigned char>(y),
                                       static_cast<unsigned char>(s * 80), a};
      }
    }
    const std::string path = folder.File("sheet" + std::to_string(s) + ".png");
    WritePng(path, sheet.width, sheet.height, pixels);
    const int count = (sheet.width / sheet.frame) * (sheet.height / sheet.frame);
    sheet.image = bb_graphics_LoadImage2(String::FromUtf8(path), sheet.frame, sheet.frame, count, c_Image::MidHandle);
  }
  return sheets;
}

std::vector<Record> MakeRecords(const std::vector<Sheet>& sheets) {
  std::vector<Record> records;
  for (int i = 0; i < kSprites + kRects; ++i) {
    Record r{};
    // Rectangles are spread among the sprites, as panels and bars would be.
    r.sheet = (i % ((kSprites + kRects) / kRects) == 0) ? -1 : static_cast<int>(Random() * 3);
    r.x = Random() * 640;
    r.y = Random() * 480;
    r.alpha = Random() < 0.8f ? 1.0f : Random();
    r.r = 255;
    r.g = Random() < 0.5f ? 255 : Random() * 255;
    r.b = 255;
    if (r.sheet < 0) {
      r.sx = 20 + Random() * 100;
      r.sy = 4 + Random() * 20;
    } else {
      const Sheet& sheet = sheets[r.sheet];
      const int count = (sheet.width / sheet.frame) * (sheet.height / sheet.frame);
      r.frame = static_cast<int>(Random() * count);
      r.rotation = Random() < 0.25f ? Random() * 360 : 0;
      r.sx = r.sy = Random() < 0.8f ? 1.0f : 0.5f + Random() * 1.5f;
    }
    records.push_back(r);
  }
  return records;
}

// The frame as the raw program computes it: every quad's corners anew.
std::vector<RawQuad> RawQuads(const std::vector<Record>& records, const std::vector<Sheet>& sheets, float w,
                              float h) {
  std::vector<RawQuad> quads;
  const float scale = std::max(w / 640, h / 480);
  for (const Record& r : records) {
    const std::uint32_t colour = RawColour(r.r, r.g, r.b, r.alpha);
    if (r.sheet < 0) {
      quads.push_back(RawRect(r.x * scale, r.y * scale, r.sx * scale, r.sy * scale, colour));
      continue;
    }
    const c_Image& image = *sheets[r.sheet].image;
    const gxtkSurface& surface = *image.surface;
    const c_Frame& frame = image.frames[r.frame];
    quads.push_back(RawSprite(surface.Texture(), surface.UScale(), surface.VScale(), frame.x, frame.y, image.width,
                              image.height, image.tx, image.ty, r.x * scale, r.y * scale, r.rotation,
                              r.sx * scale, colour));
  }
  return quads;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
  if (frames <= 0) {
    std::fprintf(stderr, "usage: %s [FRAMES]\n", argv[0]);
    return 2;
  }
  pid_t xvfb = -1;
  const std::string display = StartXvfb(&xvfb);
  if (display.empty()) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  setenv("DISPLAY", display.c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  if (!glfwInit()) {
    std::fprintf(stderr, "glfwInit failed\n");
    StopXvfb(xvfb);
    return 1;
  }

  auto* game = new BBGlfwGame();
  game->SetSwapInterval(0);  // measure the work, not the display's pace
  game->SetDeviceWindow(640, 480, BBGlfwGame::kWindowResizable | BBGlfwGame::kWindowDecorated);
  bb_app__game = game;
  bb_graphics_context = (new c_GraphicsContext())->m_new();
  auto* device = new gxtkGraphics();
  bb_graphics_SetGraphicsDevice(device);
  auto* app = new FrameApp();
  bb_app__app = app;
  auto* delegate = new c_GameDelegate();
  delegate->_graphics = device;
  CountingGL counting;
  SetGLApi(&counting);

  TempFolder folder;
  std::vector<Sheet> sheets = MakeSheets(folder);
  app->sheets = &sheets;
  app->records = MakeRecords(sheets);

  std::printf("typical frame: %d sprite records from %zu sheets, %d rectangles, blend set per record; %d frames\n",
              kSprites, sheets.size(), kRects, frames);
  std::printf("%-10s %14s %14s %14s %7s %10s %11s %8s\n", "window", "render CPU ms", "process CPU ms",
              "raw GL CPU ms", "ratio", "wall ms", "draw calls", "faults");
  const int sizes[][2] = {{640, 480}, {1920, 1080}};
  GLFWwindow* window = nullptr;
  auto swap = [&] { glfwSwapBuffers(window); };
  for (const auto& size : sizes) {
    game->SetDeviceWindow(size[0], size[1], BBGlfwGame::kWindowResizable | BBGlfwGame::kWindowDecorated);
    window = game->GetGLFWwindow();
    const float w = static_cast<float>(size[0]), h = static_cast<float>(size[1]);
    RawFrame raw;
    for (int i = 0; i < kWarmUpFrames; ++i) {
      delegate->RenderGame();
      swap();
      raw.Draw(size[0], size[1], kClear[0], kClear[1], kClear[2], RawQuads(app->records, sheets, w, h));
      swap();
    }
    glFinish();
    counting.draws = 0;
    double render_cpu = 0, wall = 0;
    long faults = 0;
    std::vector<double> process, reference;
    const int per_round = std::max(1, frames / kRounds);
    for (int round = 0; round < kRounds; ++round) {
      const double process0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
      const double wall0 = Seconds(CLOCK_MONOTONIC);
      const long faults0 = MainThreadFaults();
      for (int i = 0; i < per_round; ++i) {
        const double t0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
        delegate->RenderGame();
        render_cpu += Seconds(CLOCK_THREAD_CPUTIME_ID) - t0;
        swap();
      }
      glFinish();
      process.push_back((Seconds(CLOCK_PROCESS_CPUTIME_ID) - process0) / per_round);
      wall += Seconds(CLOCK_MONOTONIC) - wall0;
      faults += MainThreadFaults() - faults0;

      const double raw0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
      for (int i = 0; i < per_round; ++i) {
        raw.Draw(size[0], size[1], kClear[0], kClear[1], kClear[2], RawQuads(app->records, sheets, w, h));
        swap();
      }
      glFinish();
      reference.push_back((Seconds(CLOCK_PROCESS_CPUTIME_ID) - raw0) / per_round);
    }
    const int measured = per_round * kRounds;
    char name[32];
    std::snprintf(name, sizeof name, "%dx%d", size[0], size[1]);
    std::printf("%-10s %14.3f %14.3f %14.3f %7.2f %10.3f %11.1f %8.1f\n", name, render_cpu * 1000 / measured,
                Median(process) * 1000, Median(reference) * 1000, Median(process) / Median(reference),
                wall * 1000 / measured, static_cast<double>(counting.draws) / measured,
                static_cast<double>(faults) / measured);
  }
  std::fflush(stdout);

  SetGLApi(nullptr);
  sheets.clear();
  glfwTerminate();
  StopXvfb(xvfb);
  return 0;
}
