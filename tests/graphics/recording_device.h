// A render device that records what the graphics module asks of it, as
// lines like "DrawRect 1 2 3 4", and draws nothing; plus a way to read the
// message of a fatal error without ending the test.
#pragma once

#include "tests/graphics/call_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "modules/tarn/graphics.h"
#include "native/gxtk_graphics.h"
#include "tests/support/exit_trap.h"

class RecordingDevice : public gxtkGraphics {
 public:
  std::vector<std::string> calls;

  int BeginRender() override {
    Log("BeginRender");
    return 1;
  }
  void EndRender() override { Log("EndRender"); }
  int Cls(float r, float g, float b) override { return Log("Cls", r, g, b); }
  int SetAlpha(float a) override { return Log("SetAlpha", a); }
  int SetColor(float r, float g, float b) override { return Log("SetColor", r, g, b); }
  int SetBlend(int blend) override { return Log("SetBlend", blend); }
  int SetScissor(int x, int y, int w, int h) override { return Log("SetScissor", x, y, w, h); }
  int SetMatrix(float ix, float iy, float jx, float jy, float tx, float ty) override {
    matrix = {ix, iy, jx, jy, tx, ty};
    return Log("SetMatrix", ix, iy, jx, jy, tx, ty);
  }
  int DrawRect(float x, float y, float w, float h) override { return Log("DrawRect", x, y, w, h); }
  int DrawLine(float x1, float y1, float x2, float y2) override { return Log("DrawLine", x1, y1, x2, y2); }
  int DrawOval(float x, float y, float w, float h) override { return Log("DrawOval", x, y, w, h); }
  int DrawSurface(const std::shared_ptr<gxtkSurface>& surface, float x, float y) override {
    drawn_surfaces.push_back(surface.get());
    return Log("DrawSurface", x, y);
  }
  int DrawSurface2(const std::shared_ptr<gxtkSurface>& surface, float x, float y, int sx, int sy, int sw,
                   int sh) override {
    drawn_surfaces.push_back(surface.get());
    return Log("DrawSurface2", x, y, sx, sy, sw, sh);
  }
  int ReadPixels(Array<int>, int x, int y, int w, int h, int offset, int pitch) override {
    return Log("ReadPixels", x, y, w, h, offset, pitch);
  }

  // The surface of every DrawSurface and DrawSurface2, in order.
  std::vector<const gxtkSurface*> drawn_surfaces;
  // The calls whose line starts with name.
  int Count(const std::string& name) const {
    int n = 0;
    for (const std::string& call : calls) n += call.rfind(name, 0) == 0;
    return n;
  }

  // The last matrix received: ix, iy, jx, jy, tx, ty.
  std::vector<float> matrix{1, 0, 0, 1, 0, 0};

 private:
  template <typename... Args>
  int Log(const char* name, Args... args) {
    calls.push_back(CallLine(name, args...));
    return 0;
  }
};

// The message of the fatal error the statement ends with, or "(no error)".
template <typename Statement>
std::string FatalErrorOf(Statement&& statement) {
  ::testing::internal::CaptureStdout();
  const int status = ExitStatusOf(statement);
  const std::string out = ::testing::internal::GetCapturedStdout();
  if (status != kFatalExitStatus) return "(no error)";
  const std::string prefix = "Marmox Runtime Error : ";
  const size_t start = out.find(prefix);
  if (start == std::string::npos) return out;
  const size_t from = start + prefix.size();
  return out.substr(from, out.find('\n', from) - from);
}

// A graphics module wired to a recording device and a fresh context, outside
// the render phase until Begin().
class RecordingGraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bb_graphics_context = context.get();
    bb_graphics_SetGraphicsDevice(&device);
    bb_graphics_renderDevice = nullptr;
  }
  void TearDown() override {
    bb_graphics_EndRender();
    bb_graphics_device = nullptr;
    bb_graphics_context = nullptr;
  }
  // Enters the render phase and forgets the calls its state reset made.
  void Begin() {
    bb_graphics_BeginRender();
    device.calls.clear();
  }

  RecordingDevice device;
  std::unique_ptr<c_GraphicsContext> context = std::make_unique<c_GraphicsContext>();
};
