// The render device: turns 2D drawing requests into OpenGL 1.1 draws.
//
// Consecutive primitives of the same kind and the same surface collect in one
// vertex batch held here and go to OpenGL in one call. Every vertex carries
// its own colour and is transformed by the 2 x 3 matrix on the processor, so
// colour, alpha and matrix changes never break a batch; only a change of
// primitive kind or surface, a full batch, a SetBlend that changes the blend
// function, SetScissor, ReadPixels and EndRender draw it. OpenGL sees window
// pixels only (origin top left, y down).
//
// Paint that a later opaque rectangle hides is left out (hidden_paint.cpp):
// an opaque rectangle over the whole window is drawn as a glClear, and one
// over part of it drops or trims the rectangles still batched under it.
// A large picture is drawn only over the parts of the window where it holds
// paint, and without blending where it is opaque (painted_parts.cpp); a
// picture in opaque white is not multiplied by its colour.
//
// Limits: 1024 vertices per batch (256 quads; one Begin reserves at most
// that); ovals have 12 to 1024 segments; polygons 1 to 1024 vertices.
//
// The window size is read once per frame, in BeginRender, from the desktop
// game object's size: the same value the app module cached for this frame,
// so the scissor and read-back flips agree with what the game lays out.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "native/gxtk_surface.h"
#include "native/runtime/array.h"
#include "native/runtime/string.h"

class gxtkGraphics {
 public:
  static constexpr int kMaxVertices = 1024;
  static constexpr int kMaxQuads = kMaxVertices / 4;

  // Primitive kinds of the batch; a kind of 5 or more is a convex polygon
  // (or an oval) of that many vertices, each drawn as its own fan.
  enum PrimitiveType { kPoints = 1, kLines = 2, kTriangles = 3, kQuads = 4 };

  // One vertex as OpenGL reads it from the client arrays.
  struct Vertex {
    float x, y;
    float u, v;
    std::uint32_t colour;  // bytes R, G, B, A in memory
  };
  static_assert(sizeof(Vertex) == 20, "the client arrays use a 20-byte stride");

  gxtkGraphics();
  virtual ~gxtkGraphics() = default;
  gxtkGraphics(const gxtkGraphics&) = delete;
  gxtkGraphics& operator=(const gxtkGraphics&) = delete;

  virtual int Width() { return width; }
  virtual int Height() { return height; }
  // Fresh OpenGL state for a frame; returns 1 (render with the module's state).
  virtual int BeginRender();
  virtual void EndRender() { Flush(); }
  virtual void DiscardGraphics() {}

  // A surface holding the picture at path (texture made at once), or null.
  virtual std::shared_ptr<gxtkSurface> LoadSurface(const String& path);
  // An empty RGBA surface with a texture and no pixels.
  virtual std::shared_ptr<gxtkSurface> CreateSurface(int width, int height);
  virtual bool LoadSurface__UNSAFE__(gxtkSurface* surface, const String& path);

  virtual int Cls(float r, float g, float b);
  virtual int SetAlpha(float alpha);
  virtual int SetColor(float r, float g, float b);
  virtual int SetBlend(int blend);
  virtual int SetScissor(int x, int y, int width, int height);
  virtual int SetMatrix(float ix, float iy, float jx, float jy, float tx, float ty);

  virtual int DrawPoint(float x, float y);
  virtual int DrawRect(float x, float y, float w, float h);
  virtual int DrawLine(float x1, float y1, float x2, float y2);
  virtual int DrawOval(float x, float y, float w, float h);
  virtual int DrawPoly(const Array<float>& vertices);
  virtual int DrawPoly2(const Array<float>& vertices, const std::shared_ptr<gxtkSurface>& surface, int srcx,
                        int srcy);
  virtual int DrawSurface(const std::shared_ptr<gxtkSurface>& surface, float x, float y);
  virtual int DrawSurface2(const std::shared_ptr<gxtkSurface>& surface, float x, float y, int srcx, int srcy,
                           int srcw, int srch);

  // Copies a window rectangle (top-left origin) as 0xAARRGGBB ints, top row
  // first, to pixels[offset + row * pitch + column]. The graphics module
  // checks the bounds; an empty or negative size copies nothing.
  virtual int ReadPixels(Array<int> pixels, int x, int y, int width, int height, int offset, int pitch);
  // The surface's SetSubData from pixels[offset]; a rectangle that does not
  // fit the array is refused.
  virtual int WritePixels2(const std::shared_ptr<gxtkSurface>& surface, Array<int> pixels, int x, int y, int width,
                           int height, int offset, int pitch);

  // count fresh vertex records at the end of the batch, flushing first when
  // the kind or surface changes or the batch would overflow.
  Vertex* Begin(int type, int count, const std::shared_ptr<gxtkSurface>& surface);
  // Draws the batch and empties it.
  void Flush();

  // The colour word every vertex drawn now carries.
  std::uint32_t PackedColour() const { return packedColour; }

 protected:
  // Called with the window corners of each rectangle before it is batched.
  // When the rectangle is opaque it hides what lies under it: over the whole
  // window it clears the window to its colour, drops the batch and returns
  // true (the rectangle is drawn); over part of it the batched rectangles
  // it hides are dropped, and those it hides but for one strip are trimmed
  // to that strip. A renderer that paints everything returns false.
  virtual bool HidePaintUnder(const float* xs, const float* ys);
  // Called with each picture's quad (in window pixels) before it is
  // batched. When FindPaintedParts finds parts for it, the quad is drawn at
  // once, under one scissor for each part, unblended in the parts where it
  // is opaque, and true is returned. A renderer that blends and paints
  // everything returns false.
  virtual bool DrawPaintedParts(const std::shared_ptr<gxtkSurface>& surface, const Vertex* quad, int srcx, int srcy,
                                int srcw, int srch);
  // The parts of the window a picture's quad is drawn in (paint_map.h), when
  // it is large and upright and so much of it is transparent or opaque that
  // drawing it in parts pays; false when it is to be batched whole.
  bool FindPaintedParts(const gxtkSurface& surface, const Vertex* quad, int srcx, int srcy, int srcw, int srch,
                        std::vector<PaintMap::Part>* parts) const;
  // Whether pictures drawn in opaque white take their texels as they are
  // (GL_REPLACE) rather than multiplied by the colour, which gives the same
  // bytes for less work. A renderer that always multiplies returns false.
  virtual bool ReplacesInWhite() const { return true; }

 private:
  void Transform(float* x, float* y) const {
    if (!transformed) return;
    const float px = *x, py = *y;
    *x = ix * px + jx * py + tx;
    *y = iy * px + jy * py + ty;
  }
  void PackColour();
  // Sets the scissor that OpenGL tests against: the rectangle (window
  // pixels, top-left origin) or none.
  void ApplyScissor(bool on, const PaintMap::Rect& rect);

  // The blend function OpenGL has now; unknown until the first BeginRender.
  enum BlendFunction { kBlendUnknown = -1, kAlphaBlending = 0, kAdditiveBlending = 1 };
  // How textures combine with the vertex colour; unknown at a frame's start.
  enum TextureFunction { kTextureUnknown = -1, kTextureModulates = 0, kTextureReplaces = 1 };
  static constexpr std::uint32_t kOpaqueWhite = 0xffffffff;

  int width = 0;
  int height = 0;
  std::uint32_t packedColour = 0;
  float r = 0, g = 0, b = 0;
  float alpha = 0;
  float ix = 1, iy = 0, jx = 0, jy = 1, tx = 0, ty = 0;
  bool transformed = false;
  Vertex vertices[kMaxVertices] = {};
  std::uint16_t quadIndices[kMaxQuads * 6];
  int primitiveType = 0;
  int primitiveCount = 0;
  std::shared_ptr<gxtkSurface> primitiveSurface;
  int blendFunction = kBlendUnknown;
  int textureFunction = kTextureUnknown;
  bool batchTinted = false;  // some vertex of the batch is not opaque white
  // The scissor the module set (SetScissor).
  bool scissorOn = false;
  PaintMap::Rect scissorRect = {};
};

// Packs colour and alpha as the renderer does: each channel times alpha (and
// alpha times 255) truncated to an integer, shifted into its byte and or-ed
// without clamping or masking, so values outside 0..255 or 0..1 spill into
// the neighbouring bytes. Exposed for its tests.
std::uint32_t PackColour(float r, float g, float b, float alpha);
