// Picture fixtures made by the tests themselves: PNG files in a private
// folder that is removed again, and surfaces filled straight from bytes.
#pragma once

#include <stb_image_write.h>
#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "native/gxtk_surface.h"

struct Rgba {
  unsigned char r, g, b, a;
};

class TempFolder {
 public:
  TempFolder() {
    char name[] = "/tmp/wendlefoss-graphics-XXXXXX";
    path_ = mkdtemp(name) ? name : "";
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline bool WritePng(const std::string& path, int width, int height, const std::vector<Rgba>& pixels) {
  return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

// A surface holding a copy of the bytes (depth bytes per pixel), premultiplied
// as a loaded picture would be.
inline std::shared_ptr<gxtkSurface> SurfaceOf(int width, int height, int depth, const void* bytes = nullptr) {
  const size_t size = static_cast<size_t>(width) * height * depth;
  auto* data = static_cast<unsigned char*>(std::calloc(size ? size : 1, 1));
  if (bytes) std::memcpy(data, bytes, size);
  auto surface = std::make_shared<gxtkSurface>();
  surface->SetData(data, width, height, depth);
  return surface;
}
