// The graphics module wired to a recording render device and held in the
// render phase for as long as this lives, so the tracker's render hook can
// clear the screen outside a real window.
#pragma once

#include <memory>

#include "tests/graphics/recording_device.h"

class RecordingScreen {
 public:
  RecordingScreen() {
    bb_graphics_context = context_.get();
    bb_graphics_SetGraphicsDevice(&device);
    bb_graphics_BeginRender();
  }
  ~RecordingScreen() {
    bb_graphics_EndRender();
    bb_graphics_device = nullptr;
    bb_graphics_context = nullptr;
  }
  RecordingScreen(const RecordingScreen&) = delete;
  RecordingScreen& operator=(const RecordingScreen&) = delete;

  RecordingDevice device;

 private:
  std::unique_ptr<c_GraphicsContext> context_ = std::make_unique<c_GraphicsContext>();
};
