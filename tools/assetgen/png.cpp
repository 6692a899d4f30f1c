// PNG output through stb_image_write (its implementation lives in libstb).
#include "png.h"

#include <filesystem>
#include <vector>

#include <stb_image_write.h>

namespace {

// A fully transparent pixel counts as grey whatever its colour channels hold.
bool Grey(const Rgba& p) { return p.a == 0 || (p.r == p.g && p.g == p.b); }

bool AllGrey(const Canvas& canvas) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      if (!Grey(canvas.get(x, y))) return false;
    }
  }
  return true;
}

}  // namespace

bool writePng(const Canvas& canvas, const std::string& path) {
  std::error_code ignored;  // another job may be making the same folder
  // This overload reports failure through the error code instead of throwing; a folder that could
  // not be made shows up as a failed write below.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  const int w = canvas.width(), h = canvas.height();
  // Any visible coloured pixel sends the canvas out as four-channel RGBA, straight from its bytes
  // with a row stride of w * 4.
  if (!AllGrey(canvas)) return stbi_write_png(path.c_str(), w, h, 4, canvas.bytes(), w * 4) != 0;
  std::vector<uint8_t> grey;
  grey.reserve(static_cast<size_t>(w) * h * 2);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Rgba p = canvas.get(x, y);
      // Red stands for all three channels, which is valid because the check above passed;
      // transparent pixels are stored as grey 0.
      grey.push_back(p.a == 0 ? 0 : p.r);
      grey.push_back(p.a);
    }
  }
  return stbi_write_png(path.c_str(), w, h, 2, grey.data(), w * 2) != 0;
}
