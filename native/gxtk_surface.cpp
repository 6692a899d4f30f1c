#include "native/gxtk_surface.h"

#include <cstdlib>

#include "native/frame_heap.h"
#include "native/gl_api.h"
#include "native/glfw_game.h"
#include "native/image_file.h"

namespace {

// Stale errors are drained before a texture is made so that an old one is not
// mistaken for a refused size; a lost context could report errors forever,
// hence the bound.
constexpr int kMaxStaleErrors = 32;

unsigned int FormatOfDepth(int depth) {
  switch (depth) {
    case 1: return GL_LUMINANCE;
    case 2: return GL_LUMINANCE_ALPHA;
    case 3: return GL_RGB;
    case 4: return GL_RGBA;
    default: return 0;
  }
}

unsigned char Premultiply(int value, int alpha) { return static_cast<unsigned char>(value * alpha / 255); }

void PremultiplyPixels(unsigned char* data, int width, int height, int depth) {
  const long pixels = static_cast<long>(width) * height;
  if (depth == 2) {
    for (long i = 0; i < pixels; ++i) {
      unsigned char* p = data + i * 2;
      p[0] = Premultiply(p[0], p[1]);
    }
  } else if (depth == 4) {
    for (long i = 0; i < pixels; ++i) {
      unsigned char* p = data + i * 4;
      p[0] = Premultiply(p[0], p[3]);
      p[1] = Premultiply(p[1], p[3]);
      p[2] = Premultiply(p[2], p[3]);
    }
  }
}

}  // namespace

int Pow2Size(int n) {
  int size = 1;
  while (size < n) size *= 2;
  return size;
}

gxtkSurface::~gxtkSurface() { Discard(); }

const PaintMap& gxtkSurface::Paint() const { return sequence == glfwGraphicsSeq ? texturePaint : pixelPaint; }

int gxtkSurface::Discard() {
  if (sequence == glfwGraphicsSeq) {
    GL().DeleteTextures(1, &texture);
    sequence = -1;
  }
  if (data) {
    std::free(data);
    data = nullptr;
  }
  std::vector<unsigned char>().swap(file);
  // A texture made after this holds nothing known.
  pixelPaint = texturePaint = PaintMap();
  return 0;
}

void gxtkSurface::SetData(unsigned char* new_data, int new_width, int new_height, int new_depth) {
  if (data && data != new_data) std::free(data);
  data = new_data;
  width = new_width;
  height = new_height;
  depth = new_depth;
  format = FormatOfDepth(new_depth);
  std::vector<unsigned char>().swap(file);  // these pixels are not the file's
  if (data) PremultiplyPixels(data, width, height, depth);
  pixelPaint = data ? PaintMap(data, width, height, depth) : PaintMap();
}

void gxtkSurface::KeepFile(std::vector<unsigned char> picture_file) {
  file = std::move(picture_file);
  // Already in a texture: the pixels are not needed any more.
  if (data && sequence == glfwGraphicsSeq && !textureRefused && !file.empty()) {
    std::free(data);
    data = nullptr;
  }
}

bool gxtkSurface::DecodeFile() {
  if (file.empty()) return false;
  int w = 0, h = 0, d = 0;
  unsigned char* pixels = bbDecodePicture(file, &w, &h, &d);
  // The same bytes decode to the same picture; anything else is not used.
  if (!pixels || w != width || h != height || d != depth) {
    std::free(pixels);
    return false;
  }
  PremultiplyPixels(pixels, width, height, depth);
  data = pixels;
  return true;
}

void gxtkSurface::SetSubData(int x, int y, int w, int h, const int* source, int pitch) {
  if (format != GL_RGBA) return;
  if (x < 0 || y < 0 || w < 0 || h < 0 || x > width - w || y > height - h) return;
  if (!data && DecodeFile()) {
    // The surface holds pixels of its own from now on.
    std::vector<unsigned char>().swap(file);
  } else if (!data) {
    // Pixels never written read as transparent black.
    data = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(width) * height, 4));
    if (!data) return;
  }
  for (int r = 0; r < h; ++r) {
    unsigned char* out = data + (static_cast<size_t>(y + r) * width + x) * 4;
    for (int c = 0; c < w; ++c, out += 4) {
      const unsigned int p = static_cast<unsigned int>(source[static_cast<long>(r) * pitch + c]);
      const int a = (p >> 24) & 255;
      out[0] = Premultiply((p >> 16) & 255, a);
      out[1] = Premultiply((p >> 8) & 255, a);
      out[2] = Premultiply(p & 255, a);
      out[3] = static_cast<unsigned char>(a);
    }
  }
  pixelPaint.Paint(x, y, w, h);
  if (sequence != glfwGraphicsSeq) return;  // the next Bind rebuilds it
  texturePaint.Paint(x, y, w, h);
  GLApi& gl = GL();
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (w == width) {
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, format, GL_UNSIGNED_BYTE, data + static_cast<size_t>(y) * width * 4);
    return;
  }
  // Kept rows are a whole surface width apart: one upload per row.
  for (int r = 0; r < h; ++r) {
    const unsigned char* row = data + (static_cast<size_t>(y + r) * width + x) * 4;
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y + r, w, 1, format, GL_UNSIGNED_BYTE, row);
  }
}

void gxtkSurface::Bind() {
  if (glfwGraphicsSeq == 0) return;  // no context yet
  GLApi& gl = GL();
  if (sequence == glfwGraphicsSeq) {
    gl.BindTexture(GL_TEXTURE_2D, texture);
    return;
  }
  sequence = glfwGraphicsSeq;
  gl.GenTextures(1, &texture);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  for (int i = 0; i < kMaxStaleErrors && gl.GetError() != GL_NO_ERROR; ++i) {
  }
  int texture_width = width;
  int texture_height = height;
  gl.TexImage2D(GL_TEXTURE_2D, 0, format, texture_width, texture_height, 0, format, GL_UNSIGNED_BYTE, nullptr);
  if (gl.GetError() != GL_NO_ERROR) {
    // Some OpenGLs take only power-of-two sizes: the picture then fills the
    // top-left part and the scales keep frame coordinates exact.
    texture_width = Pow2Size(width);
    texture_height = Pow2Size(height);
    gl.TexImage2D(GL_TEXTURE_2D, 0, format, texture_width, texture_height, 0, format, GL_UNSIGNED_BYTE, nullptr);
    textureRefused = gl.GetError() != GL_NO_ERROR;
    if (textureRefused) {
      // Larger than any texture this OpenGL makes: the loaders refuse it.
      gl.DeleteTextures(1, &texture);
      texture = 0;
      uscale = vscale = 0;
      texturePaint = PaintMap();
      return;
    }
  } else {
    textureRefused = false;
  }
  uscale = 1.0f / texture_width;
  vscale = 1.0f / texture_height;

  if (data || DecodeFile()) {
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, data);
    texturePaint = pixelPaint;
  } else {
    texturePaint = PaintMap();  // a texture never written may hold anything
  }
  if (data && !file.empty()) {
    std::free(data);
    data = nullptr;
    ReturnFreeHeap();  // the decoder's buffers, now that the picture is in
  }
}
