// Image files: decoding a picture into 8-bit pixels for the surfaces.
#include "native/image_file.h"

#include <stb_image.h>

#include <climits>
#include <cstdio>
#include <string>

#include "native/data_faults.h"
#include "native/glfw_game.h"
#include "native/runtime/text_codec.h"

unsigned char* bbDecodePicture(const std::vector<unsigned char>& file, int* width, int* height, int* depth,
                               const char** why) {
  // stbi_load_from_memory takes the length as an int, so a buffer longer than INT_MAX bytes is
  // refused here rather than wrapped by the cast below.
  if (file.size() > INT_MAX) {
    if (why) *why = "too large";
    return nullptr;
  }
  int w = 0, h = 0, channels = 0;
  // A requested channel count of 0 keeps the file's own channels, which come back through channels
  // and become *depth.
  unsigned char* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &channels, 0);
  if (!pixels) {
    if (why) *why = stbi_failure_reason();
    return nullptr;
  }
  *width = w;
  *height = h;
  *depth = channels;
  return pixels;
}

unsigned char* BBGlfwGame::LoadImageData(const String& path, int* width, int* height, int* depth,
                                         std::vector<unsigned char>* file) {
  String name;
  std::FILE* opened = bbOpenDataFile(*this, path, &name);
  if (!opened) return nullptr;
  std::vector<unsigned char> bytes;
  const bool whole = ReadFileBytes(opened, INT_MAX, bytes);
  std::fclose(opened);
  // Stays the reason when the file was not read whole, because the decoder is then never called.
  const char* why = "too large";
  unsigned char* pixels = whole ? bbDecodePicture(bytes, width, height, depth, &why) : nullptr;
  if (!pixels) {
    bbReportDataFault(name, std::string("is not a picture the game can read (") + why + ")");
    return nullptr;
  }
  // The raw bytes go to the caller only when decoding succeeded.
  if (file) *file = std::move(bytes);
  return pixels;
}
