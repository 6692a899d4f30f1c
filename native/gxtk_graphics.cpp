#include "native/gxtk_graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "native/frame_heap.h"
#include "native/gl_api.h"
#include "native/glfw_game.h"

namespace {

// The single-precision value nearest 2 pi, which the oval's angles use.
constexpr float kTwoPi = 6.2831855f;
constexpr int kMinOvalSegments = 12;

// Truncation toward zero into 64 bits, where every value the colour formula
// can meet in practice (negative or above 255 included) converts exactly;
// NaN and magnitudes beyond 64 bits, which have no defined conversion, give 0.
std::int64_t Truncate(float value) {
  if (!(value > -9.2e18f && value < 9.2e18f)) return 0;
  return static_cast<std::int64_t>(value);
}

std::uint64_t Bits(float value) { return static_cast<std::uint64_t>(Truncate(value)); }

int OvalSegments(float estimate) {
  if (!(estimate >= kMinOvalSegments)) return kMinOvalSegments;  // also NaN
  if (estimate >= gxtkGraphics::kMaxVertices) return gxtkGraphics::kMaxVertices;
  return static_cast<int>(estimate) & ~3;
}

}  // namespace

std::uint32_t PackColour(float r, float g, float b, float alpha) {
  // Negative products wrap in two's complement: the title screen clears with
  // alpha -1, and its colour 0, 0, 80 comes out as opaque 0, 0, 176.
  const std::uint64_t word = (Bits(alpha * 255) << 24) | (Bits(b * alpha) << 16) | (Bits(g * alpha) << 8) |
                             Bits(r * alpha);
  return static_cast<std::uint32_t>(word);
}

gxtkGraphics::gxtkGraphics() {
  KeepFrameHeap();
  if (BBGlfwGame* game = BBGlfwGame::GlfwGame(); game && game->GetGLFWwindow()) {
    width = game->GetDeviceWidth();
    height = game->GetDeviceHeight();
  }
  for (int q = 0; q < kMaxQuads; ++q) {
    std::uint16_t* quad = quadIndices + q * 6;
    const std::uint16_t first = static_cast<std::uint16_t>(q * 4);
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    quad[0] = first;
    quad[1] = first + 1;
    quad[2] = first + 2;
    quad[3] = first;
    quad[4] = first + 2;
    quad[5] = first + 3;
  }
}

// ---------------------------------------------------------------------------
// Frame

// Everything is drawn this fraction of a pixel right of and below where it
// is placed. A picture placed on a half pixel at a whole scale has its
// texel edges exactly on pixel centres, where nearest sampling picks either
// texel by rounding noise, dropping some columns and doubling others; so
// nudged, every such pixel takes the texel left of (above) it. Pictures and
// rectangles on whole pixels cover and sample exactly as without it.
constexpr double kPixelNudge = 1.0 / 64;

int gxtkGraphics::BeginRender() {
  width = height = 0;
  if (BBGlfwGame* game = BBGlfwGame::GlfwGame()) {
    width = game->GetDeviceWidth();
    height = game->GetDeviceHeight();
  }
  GLApi& gl = GL();
  gl.Viewport(0, 0, width, height);
  gl.MatrixMode(GL_PROJECTION);
  gl.LoadIdentity();
  // The delegate renders only a window with pixels (a minimised one is
  // skipped there, before the game lays anything out), so the projection is
  // never empty.
  gl.Ortho(-kPixelNudge, width - kPixelNudge, height - kPixelNudge, -kPixelNudge, -1, 1);
  gl.MatrixMode(GL_MODELVIEW);
  gl.LoadIdentity();

  gl.EnableClientState(GL_VERTEX_ARRAY);
  gl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
  gl.EnableClientState(GL_COLOR_ARRAY);
  gl.VertexPointer(2, GL_FLOAT, sizeof(Vertex), &vertices[0].x);
  gl.TexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &vertices[0].u);
  gl.ColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &vertices[0].colour);

  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  blendFunction = kAlphaBlending;
  gl.Disable(GL_TEXTURE_2D);
  textureFunction = kTextureUnknown;
  primitiveCount = 0;
  batchTinted = false;
  return 1;
}

// ---------------------------------------------------------------------------
// Batch

gxtkGraphics::Vertex* gxtkGraphics::Begin(int type, int count, const std::shared_ptr<gxtkSurface>& surface) {
  if (count < 0 || count > kMaxVertices) bbError("Too many vertices for one primitive");
  if (type != primitiveType || surface != primitiveSurface || primitiveCount + count > kMaxVertices) {
    Flush();
    primitiveType = type;
    primitiveSurface = surface;
  }
  if (packedColour != kOpaqueWhite) batchTinted = true;
  Vertex* first = vertices + primitiveCount;
  primitiveCount += count;
  return first;
}

void gxtkGraphics::Flush() {
  if (primitiveCount == 0) return;
  GLApi& gl = GL();
  if (primitiveSurface) {
    // Pictures drawn in opaque white, as most are, take their texels as
    // they are: modulating by 1 changes nothing, and skipping it is cheaper
    // for a software rasteriser.
    const int function = batchTinted || !ReplacesInWhite() ? kTextureModulates : kTextureReplaces;
    if (function != textureFunction) {
      gl.TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, function == kTextureReplaces ? GL_REPLACE : GL_MODULATE);
      textureFunction = function;
    }
    gl.Enable(GL_TEXTURE_2D);
    primitiveSurface->Bind();
  }
  switch (primitiveType) {
    case kPoints: gl.DrawArrays(GL_POINTS, 0, primitiveCount); break;
    case kLines: gl.DrawArrays(GL_LINES, 0, primitiveCount); break;
    case kTriangles: gl.DrawArrays(GL_TRIANGLES, 0, primitiveCount); break;
    case kQuads: gl.DrawElements(GL_TRIANGLES, primitiveCount / 4 * 6, GL_UNSIGNED_SHORT, quadIndices); break;
    default:
      for (int first = 0; first < primitiveCount; first += primitiveType) {
        gl.DrawArrays(GL_TRIANGLE_FAN, first, primitiveType);
      }
      break;
  }
  if (primitiveSurface) gl.Disable(GL_TEXTURE_2D);
  primitiveCount = 0;
  batchTinted = false;
}

// ---------------------------------------------------------------------------
// State

int gxtkGraphics::Cls(float cr, float cg, float cb) {
  primitiveCount = 0;  // what is still batched belongs under the clear
  batchTinted = false;
  GLApi& gl = GL();
  gl.ClearColor(cr / 255.0f, cg / 255.0f, cb / 255.0f, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT);
  return 0;
}

void gxtkGraphics::PackColour() { packedColour = ::PackColour(r, g, b, alpha); }

int gxtkGraphics::SetAlpha(float new_alpha) {
  alpha = new_alpha;
  PackColour();
  return 0;
}

int gxtkGraphics::SetColor(float new_r, float new_g, float new_b) {
  r = new_r;
  g = new_g;
  b = new_b;
  PackColour();
  return 0;
}

int gxtkGraphics::SetBlend(int blend) {
  // The game's render pass sets the blend for every record it draws; only a
  // real change may break the batch, or each record costs a draw call.
  const int function = blend == 1 ? kAdditiveBlending : kAlphaBlending;
  if (function == blendFunction) return 0;
  Flush();
  blendFunction = function;
  // Colours are premultiplied, so "alpha" blending adds the source as it is.
  GL().BlendFunc(GL_ONE, function == kAdditiveBlending ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  return 0;
}

int gxtkGraphics::SetScissor(int x, int y, int w, int h) {
  Flush();
  scissorOn = !(x == 0 && y == 0 && w == Width() && h == Height());
  scissorRect = {x, y, x + w, y + h};
  ApplyScissor(scissorOn, scissorRect);
  return 0;
}

void gxtkGraphics::ApplyScissor(bool on, const PaintMap::Rect& rect) {
  GLApi& gl = GL();
  if (!on) {
    gl.Disable(GL_SCISSOR_TEST);
    return;
  }
  gl.Enable(GL_SCISSOR_TEST);
  // OpenGL counts rows from the bottom.
  gl.Scissor(rect.x0, Height() - rect.y1, rect.x1 - rect.x0, rect.y1 - rect.y0);
}

int gxtkGraphics::SetMatrix(float nix, float niy, float njx, float njy, float ntx, float nty) {
  ix = nix;
  iy = niy;
  jx = njx;
  jy = njy;
  tx = ntx;
  ty = nty;
  transformed = !(ix == 1 && iy == 0 && jx == 0 && jy == 1 && tx == 0 && ty == 0);
  return 0;
}

// ---------------------------------------------------------------------------
// Drawing

int gxtkGraphics::DrawPoint(float x, float y) {
  Transform(&x, &y);
  Vertex* v = Begin(kPoints, 1, nullptr);
  // The half pixel puts the point on the pixel's centre.
  v[0].x = x + 0.5f;
  v[0].y = y + 0.5f;
  v[0].colour = packedColour;
  return 0;
}

int gxtkGraphics::DrawLine(float x1, float y1, float x2, float y2) {
  Transform(&x1, &y1);
  Transform(&x2, &y2);
  Vertex* v = Begin(kLines, 2, nullptr);
  v[0].x = x1 + 0.5f;
  v[0].y = y1 + 0.5f;
  v[0].colour = packedColour;
  v[1].x = x2 + 0.5f;
  v[1].y = y2 + 0.5f;
  v[1].colour = packedColour;
  return 0;
}

int gxtkGraphics::DrawRect(float x, float y, float w, float h) {
  float xs[4] = {x, x + w, x + w, x};
  float ys[4] = {y, y, y + h, y + h};
  for (int i = 0; i < 4; ++i) Transform(&xs[i], &ys[i]);
  if (HidePaintUnder(xs, ys)) return 0;
  Vertex* v = Begin(kQuads, 4, nullptr);
  for (int i = 0; i < 4; ++i) {
    v[i].x = xs[i];
    v[i].y = ys[i];
    v[i].colour = packedColour;
  }
  return 0;
}

int gxtkGraphics::DrawOval(float x, float y, float w, float h) {
  const float rx = w / 2, ry = h / 2;
  // Enough segments that no edge is longer than about a pixel's worth.
  float estimate;
  if (transformed) {
    estimate = std::sqrt((ix * rx) * (ix * rx) + (iy * rx) * (iy * rx)) +
               std::sqrt((jx * ry) * (jx * ry) + (jy * ry) * (jy * ry));
  } else {
    estimate = std::fabs(rx) + std::fabs(ry);
  }
  const int n = OvalSegments(estimate);
  Vertex* v = Begin(n, n, nullptr);
  const float x0 = x + rx, y0 = y + ry;
  for (int i = 0; i < n; ++i) {
    const float theta = static_cast<float>(i) * kTwoPi / static_cast<float>(n);
    float px = x0 + std::cos(theta) * rx;
    float py = y0 - std::sin(theta) * ry;
    Transform(&px, &py);
    v[i].x = px;
    v[i].y = py;
    v[i].colour = packedColour;
  }
  return 0;
}

int gxtkGraphics::DrawPoly(const Array<float>& points) {
  const int n = points.Length() / 2;
  if (n < 1 || n > kMaxVertices) return 0;
  Vertex* v = Begin(n, n, nullptr);
  for (int i = 0; i < n; ++i) {
    float px = points[2 * i], py = points[2 * i + 1];
    Transform(&px, &py);
    v[i].x = px;
    v[i].y = py;
    v[i].colour = packedColour;
  }
  return 0;
}

int gxtkGraphics::DrawPoly2(const Array<float>& points, const std::shared_ptr<gxtkSurface>& surface, int srcx,
                            int srcy) {
  const int n = points.Length() / 4;
  if (n < 1 || n > kMaxVertices) return 0;
  Vertex* v = Begin(n, n, surface);
  const float us = surface->UScale(), vs = surface->VScale();
  for (int i = 0; i < n; ++i) {
    float px = points[4 * i], py = points[4 * i + 1];
    Transform(&px, &py);
    v[i].x = px;
    v[i].y = py;
    v[i].u = (points[4 * i + 2] + srcx) * us;
    v[i].v = (points[4 * i + 3] + srcy) * vs;
    v[i].colour = packedColour;
  }
  return 0;
}

int gxtkGraphics::DrawSurface(const std::shared_ptr<gxtkSurface>& surface, float x, float y) {
  // The whole surface is the piece at its origin. Called without virtual
  // dispatch, so a recording subclass sees one DrawSurface, not a DrawSurface2.
  return gxtkGraphics::DrawSurface2(surface, x, y, 0, 0, surface->Width(), surface->Height());
}

int gxtkGraphics::DrawSurface2(const std::shared_ptr<gxtkSurface>& surface, float x, float y, int srcx, int srcy,
                               int srcw, int srch) {
  const float us = surface->UScale(), vs = surface->VScale();
  float xs[4] = {x, x + srcw, x + srcw, x};
  float ys[4] = {y, y, y + srch, y + srch};
  const float u0 = srcx * us, u1 = (srcx + srcw) * us;
  const float v0 = srcy * vs, v1 = (srcy + srch) * vs;
  const float u[4] = {u0, u1, u1, u0};
  const float vv[4] = {v0, v0, v1, v1};
  Vertex quad[4];
  for (int i = 0; i < 4; ++i) {
    Transform(&xs[i], &ys[i]);
    quad[i] = {xs[i], ys[i], u[i], vv[i], packedColour};
  }
  if (DrawPaintedParts(surface, quad, srcx, srcy, srcw, srch)) return 0;
  std::copy_n(quad, 4, Begin(kQuads, 4, surface));
  return 0;
}

// ---------------------------------------------------------------------------
// Pixels

int gxtkGraphics::ReadPixels(Array<int> pixels, int x, int y, int w, int h, int offset, int pitch) {
  Flush();
  if (w <= 0 || h <= 0) return 0;
  std::vector<int> buffer(static_cast<size_t>(w) * h);
  GL().ReadPixels(x, Height() - y - h, w, h, GL_BGRA, GL_UNSIGNED_BYTE, buffer.data());
  for (int i = 0; i < h; ++i) {
    // OpenGL's rows run bottom-up; BGRA bytes read as 0xAARRGGBB ints.
    const int start = offset + i * pitch;
    int* row = &pixels[start];
    (void)pixels[start + w - 1];  // the whole row must lie inside the array
    std::memcpy(row, buffer.data() + static_cast<size_t>(h - 1 - i) * w, static_cast<size_t>(w) * sizeof(int));
  }
  return 0;
}

int gxtkGraphics::WritePixels2(const std::shared_ptr<gxtkSurface>& surface, Array<int> pixels, int x, int y, int w,
                               int h, int offset, int pitch) {
  if (!surface || w <= 0 || h <= 0 || offset < 0 || pitch < 0) return 0;
  const long long last = static_cast<long long>(offset) + static_cast<long long>(h - 1) * pitch + w;
  if (last > pixels.Length()) return 0;
  surface->SetSubData(x, y, w, h, &pixels[offset], pitch);
  return 0;
}

// ---------------------------------------------------------------------------
// Surfaces

std::shared_ptr<gxtkSurface> gxtkGraphics::LoadSurface(const String& path) {
  auto surface = std::make_shared<gxtkSurface>();
  if (!LoadSurface__UNSAFE__(surface.get(), path)) return nullptr;
  surface->Bind();
  return surface;
}

std::shared_ptr<gxtkSurface> gxtkGraphics::CreateSurface(int w, int h) {
  auto surface = std::make_shared<gxtkSurface>();
  surface->SetData(nullptr, w, h, 4);
  surface->Bind();
  return surface;
}

bool gxtkGraphics::LoadSurface__UNSAFE__(gxtkSurface* surface, const String& path) {
  BBGlfwGame* game = BBGlfwGame::GlfwGame();
  if (!game) return false;
  int w = 0, h = 0, depth = 0;
  std::vector<unsigned char> file;
  unsigned char* data = game->LoadImageData(path, &w, &h, &depth, &file);
  if (!data) return false;
  surface->SetData(data, w, h, depth);
  surface->KeepFile(std::move(file));
  return true;
}
