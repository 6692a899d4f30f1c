// A surface: one picture and the OpenGL texture made from it.
//
// Pixels are stored premultiplied by alpha (8-bit channels, truncating), in
// the decoder's channel order: 1 grey, 2 grey + alpha, 3 RGB, 4 RGBA. The
// texture is made on the first Bind in each graphics sequence: whenever the
// window and its GL context are re-created (glfwGraphicsSeq grows), the next
// Bind builds a fresh texture, so switching to full screen loses no picture
// and reads no file again. Nearest filtering, no mipmaps; when OpenGL
// refuses the size, one retry at power-of-two sizes, and when it refuses
// that too (a picture larger than the largest texture) the surface has no
// texture and says so.
//
// A surface loaded from a picture file keeps the file's bytes, a small
// fraction of the decoded pixels, and frees the pixels once they are in the
// texture: a new texture decodes them again from those bytes, and so does
// writing pixels into the surface, which from then on keeps its pixels.
// Any other surface keeps its pixels for its whole life.
//
// Surfaces are shared: the images cut from one, and the renderer's pending
// batch, each hold a reference, so a surface the game replaces on reload
// lives until the last draw that used it has been flushed.
#pragma once

#include <vector>

#include "native/paint_map.h"

class gxtkSurface {
 public:
  gxtkSurface() = default;
  virtual ~gxtkSurface();
  gxtkSurface(const gxtkSurface&) = delete;
  gxtkSurface& operator=(const gxtkSurface&) = delete;

  // Deletes a texture of the current context and frees the pixels; a second
  // call does nothing.
  virtual int Discard();
  virtual int Width() { return width; }
  virtual int Height() { return height; }
  virtual bool Loaded() { return true; }
  virtual void OnUnsafeLoadComplete() { Bind(); }

  // Takes ownership of data (malloc'd, may be null) and premultiplies it.
  void SetData(unsigned char* data, int width, int height, int depth);
  // The bytes of the picture file the pixels were decoded from: the pixels
  // are freed once the texture is made, and decoded again when needed.
  void KeepFile(std::vector<unsigned char> file);
  // Writes a w x h rectangle of 0xAARRGGBB ints (rows pitch apart) at x, y,
  // premultiplied. RGBA surfaces only; a rectangle that is not wholly inside
  // the surface is refused and nothing is written.
  void SetSubData(int x, int y, int w, int h, const int* source, int pitch);
  // Makes the texture current, creating it first when it belongs to an older
  // context. Does nothing before the first window exists.
  void Bind();
  // Whether OpenGL refused to make a texture of this size at the last Bind
  // that tried; such a surface draws nothing.
  bool TextureRefused() const { return textureRefused; }

  // The pixels, or null (none, or in the texture and the kept file only).
  const unsigned char* Data() const { return data; }
  int Depth() const { return depth; }
  unsigned int Format() const { return format; }  // an OpenGL pixel format
  unsigned int Texture() const { return texture; }  // an OpenGL texture name
  int Sequence() const { return sequence; }
  float UScale() const { return uscale; }
  float VScale() const { return vscale; }
  // Where the picture the next draw shows holds paint: that of the texture
  // while it belongs to the current context, else that of the kept pixels,
  // which the next Bind puts in a new texture. Unknown for a surface made
  // empty or discarded.
  const PaintMap& Paint() const;

 private:
  // The pixels decoded again from the kept file; false when there is none.
  bool DecodeFile();

  unsigned char* data = nullptr;
  std::vector<unsigned char> file;
  int width = 0;
  int height = 0;
  int depth = 0;
  unsigned int format = 0;
  int sequence = -1;
  unsigned int texture = 0;
  float uscale = 0;
  float vscale = 0;
  bool textureRefused = false;
  // The paint of the kept pixels (or file), and of what the texture holds:
  // pixels given later (a picture loaded into a surface already drawn) reach
  // the texture only when a new context makes it again.
  PaintMap pixelPaint;
  PaintMap texturePaint;
};

// The smallest power of two that is at least n (1 for n <= 1).
int Pow2Size(int n);
