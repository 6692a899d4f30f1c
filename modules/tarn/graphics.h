// The graphics module: the render phase and the drawing state the game uses.
//
// Drawing is legal only between bb_graphics_BeginRender and
// bb_graphics_EndRender, that is inside the application's OnRender.
#pragma once

#include "native/gxtk_graphics.h"

class c_Image;

// The render-state context; its fields arrive with the drawing functions.
class c_GraphicsContext {
 public:
  c_GraphicsContext* m_new() { return this; }
};

extern gxtkGraphics* bb_graphics_device;
extern gxtkGraphics* bb_graphics_renderDevice;
extern c_GraphicsContext* bb_graphics_context;

int bb_graphics_SetGraphicsDevice(gxtkGraphics* device);
int bb_graphics_SetFont(c_Image* font, int first_char);
int bb_graphics_BeginRender();
int bb_graphics_EndRender();
