// Image files: decoding a picture into 8-bit pixels for the surfaces.
#include <stb_image.h>

#include <cstdio>
#include <string>

#include "native/data_faults.h"
#include "native/glfw_game.h"

unsigned char* BBGlfwGame::LoadImageData(const String& path, int* width, int* height, int* depth) {
  String name;
  std::FILE* file = bbOpenDataFile(*this, path, &name);
  if (!file) return nullptr;
  // The file's own channel count: grey, grey+alpha, RGB or RGBA.
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load_from_file(file, &w, &h, &channels, 0);
  std::fclose(file);
  if (!pixels) {
    bbReportDataFault(name, std::string("is not a picture the game can read (") + stbi_failure_reason() + ")");
    return nullptr;
  }
  *width = w;
  *height = h;
  *depth = channels;
  return pixels;
}
