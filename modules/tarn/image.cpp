#include "modules/tarn/image.h"

#include <string>

#include "modules/tarn/data.h"
#include "native/bbgame.h"
#include "native/data_faults.h"

int c_Image::m_DefaultFlags = 0;

namespace {

// The file a data path names, for a report.
String FileNamed(const String& path) {
  BBGame* game = BBGame::Game();
  const String file = game ? game->PathToFilePath(path) : String();
  return file.Empty() ? path : file;
}

std::string SizeText(gxtkSurface& surface) {
  return std::to_string(surface.Width()) + " x " + std::to_string(surface.Height()) + " pixels";
}

constexpr char kDefaultFont[] = "tarn_font.png";
constexpr int kDefaultFontGlyphs = 96;
constexpr int kDefaultFontFirstChar = 32;

std::shared_ptr<gxtkSurface> LoadSurface(const String& path) {
  if (!bb_graphics_device) return nullptr;
  const String file = bb_data_FixDataPath(path);
  std::shared_ptr<gxtkSurface> surface = bb_graphics_device->LoadSurface(file);
  if (surface && surface->TextureRefused()) {
    bbReportDataFault(FileNamed(file), "is larger than the largest texture OpenGL makes (" + SizeText(*surface) + ")");
    return nullptr;
  }
  return surface;
}

std::string FramesText(int count) { return "its " + std::to_string(count) + (count == 1 ? " frame" : " frames"); }

// A picture too small for its frames is damaged data, refused as if it were
// not there; frames is what it should have held ("its 32 frames of 16 x 32").
std::shared_ptr<c_Image> Refused(const String& path, gxtkSurface& surface, const std::string& frames) {
  bbReportDataFault(FileNamed(bb_data_FixDataPath(path)), "is too small for " + frames + " (" + SizeText(surface) + ")");
  return nullptr;
}

// Frames padded down to no or negative size.
bool FramesHaveNoPixels(const c_Image& image) {
  return image.frames.Length() > 0 && (image.width < 1 || image.height < 1);
}

std::shared_ptr<c_Image> RefusedForPadding(const String& path, const c_Image& image) {
  return Refused(path, *image.surface, FramesText(image.frames.Length()) + " and their padding");
}

// Places the frames of w x h row after row inside the rectangle srcx, srcy,
// srcw, srch, the first at x, y in it; false at the first frame that would
// cross the rectangle's right or bottom edge.
bool CutGrid(Array<c_Frame>& frames, int x, int y, int w, int h, int srcx, int srcy, int srcw, int srch) {
  int cx = x, cy = y;
  for (c_Frame& frame : frames) {
    if (cx + w > srcw) {
      // Every later row starts at the rectangle's left edge.
      cx = 0;
      cy += h;
    }
    if (cx + w > srcw || cy + h > srch) return false;
    frame.m_new(srcx + cx, srcy + cy);
    cx += w;
  }
  return true;
}

void CheckFrame(const c_Image& image, int frame) {
  if (frame < 0 || frame >= image.frames.Length()) bbError("Invalid image frame");
}

void DrawFrame(const c_Image& image, float x, float y, int frame) {
  if (image.flags & c_Image::FullFrame) {
    bb_graphics_renderDevice->DrawSurface(image.surface, x, y);
  } else {
    const c_Frame& f = image.frames[frame];
    bb_graphics_renderDevice->DrawSurface2(image.surface, x, y, f.x, f.y, image.width, image.height);
  }
}

}  // namespace

c_Image* c_Image::p_Init(std::shared_ptr<gxtkSurface> surf, int nframes, int iflags) {
  if (surface) bbError("Image already initialized");
  surface = std::move(surf);
  // No frames means no frame width either (rather than a division by zero).
  width = nframes > 0 ? surface->Width() / nframes : 0;
  height = surface->Height();
  frames = Array<c_Frame>(nframes);
  for (int i = 0; i < frames.Length(); ++i) frames[i].m_new(i * width, 0);
  p_ApplyFlags(iflags);
  return this;
}

c_Image* c_Image::p_Init2(std::shared_ptr<gxtkSurface> surf, int x, int y, int iwidth, int iheight, int nframes,
                          int iflags, std::shared_ptr<c_Image> src, int srcx, int srcy, int srcw, int srch) {
  if (surface) bbError("Image already initialized");
  surface = std::move(surf);
  source = std::move(src);
  width = iwidth;
  height = iheight;
  frames = Array<c_Frame>(nframes);
  if (!CutGrid(frames, x, y, width, height, srcx, srcy, srcw, srch)) bbError("Image frame outside surface");
  p_ApplyFlags(iflags);
  return this;
}

int c_Image::p_ApplyFlags(int iflags) {
  flags = iflags;
  if (flags & XPadding) {
    for (c_Frame& f : frames) f.x += 1;
    width -= 2;
  }
  if (flags & YPadding) {
    for (c_Frame& f : frames) f.y += 1;
    height -= 2;
  }
  if (flags & MidHandle) p_SetHandle(width / 2.0f, height / 2.0f);
  // Tested after the padding, so a padded image is never a full frame.
  if (frames.Length() == 1 && frames[0].x == 0 && frames[0].y == 0 && width == surface->Width() &&
      height == surface->Height()) {
    flags |= FullFrame;
  }
  return 0;
}

int c_Image::p_SetHandle(float new_tx, float new_ty) {
  tx = new_tx;
  ty = new_ty;
  flags &= ~MidHandle;
  return 0;
}

// ---------------------------------------------------------------------------
// The module's image functions

std::shared_ptr<c_Image> bb_graphics_LoadImage(const String& path, int frameCount, int flags) {
  std::shared_ptr<gxtkSurface> surface = LoadSurface(path);
  if (!surface) return nullptr;
  auto image = std::make_shared<c_Image>();
  image->m_new()->p_Init(surface, frameCount, flags);
  if (FramesHaveNoPixels(*image)) return RefusedForPadding(path, *image);
  return image;
}

std::shared_ptr<c_Image> bb_graphics_LoadImage2(const String& path, int frameWidth, int frameHeight, int frameCount,
                                                int flags) {
  std::shared_ptr<gxtkSurface> surface = LoadSurface(path);
  if (!surface) return nullptr;
  const int w = surface->Width(), h = surface->Height();
  // Cutting frames outside the picture is a fatal error of the program; a
  // picture file too small for the frames asked of it is only a bad file.
  Array<c_Frame> grid(frameCount);
  if (!CutGrid(grid, 0, 0, frameWidth, frameHeight, 0, 0, w, h)) {
    const std::string size = std::to_string(frameWidth) + " x " + std::to_string(frameHeight);
    return Refused(path, *surface, FramesText(frameCount) + " of " + size);
  }
  auto image = std::make_shared<c_Image>();
  image->m_new()->p_Init2(surface, 0, 0, frameWidth, frameHeight, frameCount, flags, nullptr, 0, 0, w, h);
  if (FramesHaveNoPixels(*image)) return RefusedForPadding(path, *image);
  return image;
}

int bb_graphics_DrawImage(const std::shared_ptr<c_Image>& image, float x, float y, int frame) {
  bb_graphics_DebugRenderDevice();
  CheckFrame(*image, frame);
  bb_graphics_context->p_Validate();
  DrawFrame(*image, x - image->tx, y - image->ty, frame);
  return 0;
}

int bb_graphics_DrawImage2(const std::shared_ptr<c_Image>& image, float x, float y, float rotation, float scaleX,
                           float scaleY, int frame) {
  bb_graphics_DebugRenderDevice();
  CheckFrame(*image, frame);
  // The handle lands on (x, y); turning and scaling happen about it.
  bb_graphics_PushMatrix();
  bb_graphics_Translate(x, y);
  bb_graphics_Rotate(rotation);
  bb_graphics_Scale(scaleX, scaleY);
  bb_graphics_Translate(-image->tx, -image->ty);
  bb_graphics_context->p_Validate();
  DrawFrame(*image, 0, 0, frame);
  bb_graphics_PopMatrix();
  return 0;
}

int bb_graphics_SetFont(std::shared_ptr<c_Image> font, int firstChar) {
  c_GraphicsContext* c = bb_graphics_context;
  if (!font) {
    if (!c->defaultFont) c->defaultFont = bb_graphics_LoadImage(kDefaultFont, kDefaultFontGlyphs, c_Image::XPadding);
    font = c->defaultFont;
    firstChar = kDefaultFontFirstChar;
  }
  c->font = std::move(font);
  c->firstChar = firstChar;
  return 0;
}
