// The graphics module: the drawing interface the game uses.
//
// It keeps the render state in one context (colour, alpha, blend, scissor,
// the 2 x 3 matrix and its stack, the font), enforces the render phase and
// forwards each request to the render device. Drawing is legal only between
// bb_graphics_BeginRender and bb_graphics_EndRender, that is inside the
// application's OnRender; elsewhere it stops the program with "Rendering
// operations can only be performed inside OnRender". SetColor, SetAlpha,
// SetBlend and SetScissor are not checked: outside a frame they only record
// the value in the context (there is no device to tell), and the next frame
// starts from a clean state anyway.
//
// The matrix is composed here and sent to the device lazily, once per
// drawing call and only when it changed. The stack starts with room for 32
// matrices and doubles whenever nesting outgrows it.
//
// Images and the font are in image.h. Boxes of window pixels, for a caller
// that reasons about what its drawings cover, are in native/window_box.h,
// which comes with this header.
#pragma once

#include <memory>

#include "native/gxtk_graphics.h"
#include "native/runtime/array.h"
#include "native/window_box.h"

class c_Image;

class c_GraphicsContext {
 public:
  static constexpr int kInitialStackMatrices = 32;

  c_GraphicsContext* m_new() { return this; }

  // Sends a changed matrix to the render device.
  int p_Validate();

  float color_r = 0, color_g = 0, color_b = 0;
  float alpha = 0;
  int blend = 0;
  float ix = 1, iy = 0, jx = 0, jy = 1, tx = 0, ty = 0;
  int tformed = 0;
  int matDirty = 0;
  float scissor_x = 0, scissor_y = 0, scissor_width = 0, scissor_height = 0;
  Array<float> matrixStack = Array<float>(kInitialStackMatrices * 6);
  int matrixSp = 0;
  std::shared_ptr<c_Image> font;
  int firstChar = 0;
  std::shared_ptr<c_Image> defaultFont;
};

extern gxtkGraphics* bb_graphics_device;
extern gxtkGraphics* bb_graphics_renderDevice;
extern c_GraphicsContext* bb_graphics_context;

int bb_graphics_SetGraphicsDevice(gxtkGraphics* device);
int bb_graphics_BeginRender();
int bb_graphics_EndRender();
// The render-phase check.
int bb_graphics_DebugRenderDevice();

int bb_graphics_SetColor(float r, float g, float b);
int bb_graphics_SetAlpha(float alpha);
int bb_graphics_SetBlend(int blend);
int bb_graphics_SetScissor(float x, float y, float width, float height);

int bb_graphics_SetMatrix(float ix, float iy, float jx, float jy, float tx, float ty);
int bb_graphics_SetMatrix2(const Array<float>& m);
int bb_graphics_Transform(float ix, float iy, float jx, float jy, float tx, float ty);
int bb_graphics_Transform2(const Array<float>& m);
int bb_graphics_Translate(float x, float y);
int bb_graphics_Scale(float x, float y);
int bb_graphics_Rotate(float angle);  // degrees; positive turns counter-clockwise on screen
int bb_graphics_PushMatrix();
int bb_graphics_PopMatrix();

int bb_graphics_Cls(float r, float g, float b);
int bb_graphics_DrawRect(float x, float y, float width, float height);
int bb_graphics_DrawLine(float x1, float y1, float x2, float y2);
// (x, y) is the centre, xr and yr the radii.
int bb_graphics_DrawEllipse(float x, float y, float xr, float yr);
// Window pixels as 0xAARRGGBB ints, top row first, into
// pixels[offset + row * pitch + column]; pitch 0 means width.
int bb_graphics_ReadPixels(Array<int> pixels, int x, int y, int width, int height, int offset, int pitch);
