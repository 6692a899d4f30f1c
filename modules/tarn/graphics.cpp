/*
 * Keeps the render state in bb_graphics_context and forwards it to bb_graphics_renderDevice, which
 * is non-null only between bb_graphics_BeginRender and bb_graphics_EndRender. State setters record
 * their value and reach the device only inside that window. Matrix calls only compose the matrix
 * in the context and mark it dirty. Drawing calls check the phase first, then call p_Validate to
 * send a changed matrix. Every function here dereferences bb_graphics_context, so it must point to
 * a context before any of them runs.
 */
#include "modules/tarn/graphics.h"

#include <cmath>

#include "modules/tarn/app.h"

gxtkGraphics* bb_graphics_device = nullptr;
gxtkGraphics* bb_graphics_renderDevice = nullptr;
c_GraphicsContext* bb_graphics_context = nullptr;

namespace {

// The single-precision value of pi / 180.
constexpr float kDegreesToRadians = 0.0174532924f;

}  // namespace

int c_GraphicsContext::p_Validate() {
  // Cleared after sending, so a run of draws under one matrix sends it only once.
  if (matDirty) {
    bb_graphics_renderDevice->SetMatrix(ix, iy, jx, jy, tx, ty);
    matDirty = 0;
  }
  return 0;
}

int bb_graphics_SetGraphicsDevice(gxtkGraphics* device) {
  bb_graphics_device = device;
  return 0;
}

int bb_graphics_DebugRenderDevice() {
  // A null render device means the call came outside BeginRender/EndRender.
  if (!bb_graphics_renderDevice) bbError("Rendering operations can only be performed inside OnRender");
  return 0;
}

int bb_graphics_BeginRender() {
  // Set first, so the setters below reach the device as well as the context.
  bb_graphics_renderDevice = bb_graphics_device;
  // Drops any matrices a previous frame left pushed.
  bb_graphics_context->matrixSp = 0;
  bb_graphics_SetMatrix(1, 0, 0, 1, 0, 0);
  bb_graphics_SetColor(255, 255, 255);
  bb_graphics_SetAlpha(1);
  bb_graphics_SetBlend(0);
  // The whole window, which switches the device's scissor test off.
  bb_graphics_SetScissor(0, 0, static_cast<float>(bb_app_DeviceWidth()), static_cast<float>(bb_app_DeviceHeight()));
  return 0;
}

int bb_graphics_EndRender() {
  bb_graphics_renderDevice = nullptr;
  return 0;
}

// ---------------------------------------------------------------------------
// State

int bb_graphics_SetColor(float r, float g, float b) {
  c_GraphicsContext* c = bb_graphics_context;
  c->color_r = r;
  c->color_g = g;
  c->color_b = b;
  // Outside a frame the colour is only recorded, and BeginRender resets it to white at the next
  // frame.
  if (bb_graphics_renderDevice) bb_graphics_renderDevice->SetColor(r, g, b);
  return 0;
}

int bb_graphics_SetAlpha(float alpha) {
  bb_graphics_context->alpha = alpha;
  if (bb_graphics_renderDevice) bb_graphics_renderDevice->SetAlpha(alpha);
  return 0;
}

int bb_graphics_SetBlend(int blend) {
  bb_graphics_context->blend = blend;
  if (bb_graphics_renderDevice) bb_graphics_renderDevice->SetBlend(blend);
  return 0;
}

int bb_graphics_SetScissor(float x, float y, float width, float height) {
  c_GraphicsContext* c = bb_graphics_context;
  c->scissor_x = x;
  c->scissor_y = y;
  c->scissor_width = width;
  c->scissor_height = height;
  if (bb_graphics_renderDevice) {
    // The device takes ints, so each value truncates toward zero: 10.7 becomes 10.
    bb_graphics_renderDevice->SetScissor(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                                         static_cast<int>(height));
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Matrix

int bb_graphics_SetMatrix(float ix, float iy, float jx, float jy, float tx, float ty) {
  c_GraphicsContext* c = bb_graphics_context;
  c->ix = ix;
  c->iy = iy;
  c->jx = jx;
  c->jy = jy;
  c->tx = tx;
  c->ty = ty;
  // Zero only for the exact identity; Translate(0, 0) applied to the identity keeps it zero.
  c->tformed = !(ix == 1 && iy == 0 && jx == 0 && jy == 1 && tx == 0 && ty == 0);
  // The device hears of the change at the next drawing call, so matrix calls are legal outside a
  // frame.
  c->matDirty = 1;
  return 0;
}

int bb_graphics_SetMatrix2(const Array<float>& m) { return bb_graphics_SetMatrix(m[0], m[1], m[2], m[3], m[4], m[5]); }

int bb_graphics_Transform(float a, float b, float c, float d, float e, float f) {
  // The given transform applies to points first, then the current one.
  const c_GraphicsContext* m = bb_graphics_context;
  // The new matrix is the current one times the given one. With tx 10 then Scale(2, 2), ix becomes
  // 2 and tx stays 10, so point (1, 0) lands at (12, 0).
  const float ix2 = m->ix * a + m->jx * b;
  const float iy2 = m->iy * a + m->jy * b;
  const float jx2 = m->ix * c + m->jx * d;
  const float jy2 = m->iy * c + m->jy * d;
  const float tx2 = m->ix * e + m->jx * f + m->tx;
  const float ty2 = m->iy * e + m->jy * f + m->ty;
  return bb_graphics_SetMatrix(ix2, iy2, jx2, jy2, tx2, ty2);
}

int bb_graphics_Transform2(const Array<float>& m) { return bb_graphics_Transform(m[0], m[1], m[2], m[3], m[4], m[5]); }

int bb_graphics_Translate(float x, float y) { return bb_graphics_Transform(1, 0, 0, 1, x, y); }

int bb_graphics_Scale(float x, float y) { return bb_graphics_Transform(x, 0, 0, y, 0, 0); }

int bb_graphics_Rotate(float angle) {
  const float a = angle * kDegreesToRadians;
  // Computed in double, then rounded to float.
  const float c = static_cast<float>(std::cos(static_cast<double>(a)));
  const float s = static_cast<float>(std::sin(static_cast<double>(a)));
  // With y pointing down the window, this turns counter-clockwise on screen.
  return bb_graphics_Transform(c, -s, s, c, 0, 0);
}

int bb_graphics_PushMatrix() {
  c_GraphicsContext* c = bb_graphics_context;
  const int sp = c->matrixSp;
  // matrixSp counts floats, six per matrix. With room for 32 matrices (192 floats), the 33rd push
  // doubles the stack to 384.
  if (sp == c->matrixStack.Length()) {
    Array<float> grown(sp * 2);
    for (int i = 0; i < sp; ++i) grown[i] = c->matrixStack[i];
    c->matrixStack = grown;
  }
  Array<float>& stack = c->matrixStack;
  // Stored in the order PopMatrix reads them back.
  stack[sp] = c->ix;
  stack[sp + 1] = c->iy;
  stack[sp + 2] = c->jx;
  stack[sp + 3] = c->jy;
  stack[sp + 4] = c->tx;
  stack[sp + 5] = c->ty;
  c->matrixSp = sp + 6;
  return 0;
}

int bb_graphics_PopMatrix() {
  c_GraphicsContext* c = bb_graphics_context;
  // A pop without its push reads below the stack: "Array index out of range".
  const int sp = c->matrixSp - 6;
  const Array<float>& stack = c->matrixStack;
  // SetMatrix marks the matrix dirty, so the popped one reaches the device at the next draw.
  bb_graphics_SetMatrix(stack[sp], stack[sp + 1], stack[sp + 2], stack[sp + 3], stack[sp + 4], stack[sp + 5]);
  c->matrixSp = sp;
  return 0;
}

// ---------------------------------------------------------------------------
// Drawing

int bb_graphics_Cls(float r, float g, float b) {
  bb_graphics_DebugRenderDevice();
  // The clear takes no coordinates, so the pending matrix is left for the next drawing call.
  bb_graphics_renderDevice->Cls(r, g, b);
  return 0;
}

int bb_graphics_DrawRect(float x, float y, float width, float height) {
  bb_graphics_DebugRenderDevice();
  // Validated only after the phase check, because p_Validate uses the render device.
  bb_graphics_context->p_Validate();
  bb_graphics_renderDevice->DrawRect(x, y, width, height);
  return 0;
}

int bb_graphics_DrawLine(float x1, float y1, float x2, float y2) {
  bb_graphics_DebugRenderDevice();
  bb_graphics_context->p_Validate();
  bb_graphics_renderDevice->DrawLine(x1, y1, x2, y2);
  return 0;
}

int bb_graphics_DrawEllipse(float x, float y, float xr, float yr) {
  bb_graphics_DebugRenderDevice();
  bb_graphics_context->p_Validate();
  // Centre and radii become a bounding box: centre (50, 40) with radii 10 and 5 gives the box at
  // (40, 35), 20 by 10.
  bb_graphics_renderDevice->DrawOval(x - xr, y - yr, xr * 2, yr * 2);
  return 0;
}

int bb_graphics_ReadPixels(Array<int> pixels, int x, int y, int width, int height, int offset, int pitch) {
  if (pitch == 0) pitch = width;
  bb_graphics_DebugRenderDevice();
  // 64-bit sums: no rectangle, however large its numbers, wraps into range.
  using Wide = long long;
  // Example: x 630 with width 20 on a 640-wide window fails, since 650 > 640.
  if (x < 0 || y < 0 || width < 0 || height < 0 || Wide{x} + width > bb_app_DeviceWidth() ||
      Wide{y} + height > bb_app_DeviceHeight()) {
    bbError("Invalid pixel rectangle");
  }
  // The last pixel lands just before offset + (height - 1) * pitch + width. For offset 0, height
  // 3, pitch 4 and width 4 that is 12, so the array needs at least 12 ints.
  if (offset < 0 || pitch < 0 || Wide{offset} + Wide{height - 1} * pitch + width > pixels.Length()) {
    bbError("Invalid array rectangle");
  }
  bb_graphics_renderDevice->ReadPixels(pixels, x, y, width, height, offset, pitch);
  return 0;
}
