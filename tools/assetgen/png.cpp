// PNG output through stb_image_write (its implementation lives in libstb).
#include "png.h"

#include <filesystem>

#include <stb_image_write.h>

bool writePng(const Canvas& canvas, const std::string& path) {
  std::error_code ignored;  // another job may be making the same folder
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  return stbi_write_png(path.c_str(), canvas.width(), canvas.height(), 4, canvas.bytes(), canvas.width() * 4) != 0;
}
