#include "modules/tarn/graphics.h"

gxtkGraphics* bb_graphics_device = nullptr;
gxtkGraphics* bb_graphics_renderDevice = nullptr;
c_GraphicsContext* bb_graphics_context = nullptr;

int bb_graphics_SetGraphicsDevice(gxtkGraphics* device) {
  bb_graphics_device = device;
  return 0;
}

int bb_graphics_SetFont(c_Image*, int) { return 0; }

int bb_graphics_BeginRender() {
  bb_graphics_renderDevice = bb_graphics_device;
  return 0;
}

int bb_graphics_EndRender() {
  bb_graphics_renderDevice = nullptr;
  return 0;
}
