// Picture fixtures made by the tests themselves: PNG files in a private
// folder that is removed again, and surfaces filled straight from bytes.
#pragma once

#include <stb_image_write.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "native/gxtk_surface.h"
#include "tests/support/temp_folder.h"

struct Rgba {
  unsigned char r, g, b, a;
};

inline bool WritePng(const std::string& path, int width, int height, const std::vector<Rgba>& pixels) {
  return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

// The same picture as grey and alpha, for pixels whose red, green and blue
// are equal: the grey is taken from red.
inline bool WriteGreyPng(const std::string& path, int width, int height, const std::vector<Rgba>& pixels) {
  std::vector<unsigned char> grey;
  for (const Rgba& p : pixels) {
    grey.push_back(p.r);
    grey.push_back(p.a);
  }
  return stbi_write_png(path.c_str(), width, height, 2, grey.data(), width * 2) != 0;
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
