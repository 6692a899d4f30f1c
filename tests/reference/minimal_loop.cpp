// Reference for the benchmarks: about the least a 60 Hz GLFW and OpenGL 1.1
// game can do each frame. It clears, draws one full-window textured
// backdrop and QUADS blended sprites from an RGBA sheet (each moving a
// little every frame), presents, and sleeps until the next sixtieth of a
// second, as the game's own loop paces itself. The benchmarks run it beside
// the game on the same kind of display and measure both processes alike.
//
// usage: minimal_loop WIDTH HEIGHT QUADS [--fullscreen]
// It runs until its window is closed or it is killed.
#include <GLFW/glfw3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int kBackdropSize = 256;
constexpr int kSheetSize = 256;
constexpr int kSheetFrames = 4;  // frames per row and column of the sheet
constexpr float kSpriteSize = 64;

GLuint MakeTexture(int size, GLenum format, const std::vector<unsigned char>& pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), size, size, 0, format, GL_UNSIGNED_BYTE, pixels.data());
  return texture;
}

// A colour wash with a grid on it.
GLuint MakeBackdrop() {
  std::vector<unsigned char> rgb(kBackdropSize * kBackdropSize * 3);
  for (int y = 0; y < kBackdropSize; ++y) {
    for (int x = 0; x < kBackdropSize; ++x) {
      unsigned char* p = &rgb[(y * kBackdropSize + x) * 3];
      const bool line = x % 32 == 0 || y % 32 == 0;
      p[0] = static_cast<unsigned char>(line ? 255 : x / 2);
      p[1] = static_cast<unsigned char>(line ? 255 : y / 2);
      p[2] = 96;
    }
  }
  return MakeTexture(kBackdropSize, GL_RGB, rgb);
}

// Round sprites with soft edges, premultiplied by their alpha.
GLuint MakeSheet() {
  const int frame = kSheetSize / kSheetFrames;
  std::vector<unsigned char> rgba(kSheetSize * kSheetSize * 4);
  for (int y = 0; y < kSheetSize; ++y) {
    for (int x = 0; x < kSheetSize; ++x) {
      const float dx = (x % frame) - frame / 2.0f, dy = (y % frame) - frame / 2.0f;
      const float edge = frame / 2.0f - std::sqrt(dx * dx + dy * dy);
      const int a = edge <= 0 ? 0 : edge >= 4 ? 255 : static_cast<int>(edge * 64);
      unsigned char* p = &rgba[(y * kSheetSize + x) * 4];
      p[0] = static_cast<unsigned char>((x / frame * 60 + 40) * a / 255);
      p[1] = static_cast<unsigned char>((y / frame * 60 + 40) * a / 255);
      p[2] = static_cast<unsigned char>(200 * a / 255);
      p[3] = static_cast<unsigned char>(a);
    }
  }
  return MakeTexture(kSheetSize, GL_RGBA, rgba);
}

struct Vertex {
  float x, y, u, v;
};

void Quad(std::vector<Vertex>& out, float x, float y, float w, float h, float u0, float v0, float u1, float v1) {
  out.push_back({x, y, u0, v0});
  out.push_back({x + w, y, u1, v0});
  out.push_back({x + w, y + h, u1, v1});
  out.push_back({x, y + h, u0, v1});
}

void Draw(const std::vector<Vertex>& quads) {
  glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &quads[0].x);
  glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &quads[0].u);
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(quads.size()));
}

}  // namespace

int main(int argc, char** argv) {
  const int width = argc > 3 ? std::atoi(argv[1]) : 0;
  const int height = argc > 3 ? std::atoi(argv[2]) : 0;
  const int count = argc > 3 ? std::atoi(argv[3]) : -1;
  const bool fullscreen = argc > 4 && std::strcmp(argv[4], "--fullscreen") == 0;
  if (width <= 0 || height <= 0 || count < 0) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT QUADS [--fullscreen]\n", argv[0]);
    return 2;
  }
  if (!glfwInit()) return 1;
  glfwWindowHint(GLFW_ALPHA_BITS, 0);
  glfwWindowHint(GLFW_REFRESH_RATE, 60);
  GLFWwindow* window =
      glfwCreateWindow(width, height, "Minimal loop", fullscreen ? glfwGetPrimaryMonitor() : nullptr, nullptr);
  if (!window) return 1;
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);

  const GLuint backdrop = MakeBackdrop();
  const GLuint sheet = MakeSheet();
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glOrtho(0, width, height, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  std::vector<Vertex> back, sprites;
  Quad(back, 0, 0, static_cast<float>(width), static_cast<float>(height), 0, 0, 1, 1);
  const auto period = std::chrono::microseconds(1000000 / 60);
  auto next = std::chrono::steady_clock::now();
  for (long frame = 0; !glfwWindowShouldClose(window); ++frame) {
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, backdrop);
    Draw(back);

    sprites.clear();
    const float step = 1.0f / kSheetFrames;
    for (int i = 0; i < count; ++i) {
      const float t = (frame + i * 37) * 0.01f;
      const float x = (0.5f + 0.45f * std::sin(t * 1.3f + i)) * (width - kSpriteSize);
      const float y = (0.5f + 0.45f * std::cos(t * 0.7f + i * 2)) * (height - kSpriteSize);
      const float u = (i % kSheetFrames) * step, v = (i / kSheetFrames % kSheetFrames) * step;
      Quad(sprites, x, y, kSpriteSize, kSpriteSize, u, v, u + step, v + step);
    }
    if (!sprites.empty()) {
      glEnable(GL_BLEND);
      glBindTexture(GL_TEXTURE_2D, sheet);
      Draw(sprites);
    }
    glfwSwapBuffers(window);

    next += period;
    const auto now = std::chrono::steady_clock::now();
    if (next > now) {
      std::this_thread::sleep_for(next - now);
    } else {
      next = now;  // behind: start the schedule again from now
    }
    glfwPollEvents();
  }
  glfwTerminate();
  return 0;
}
