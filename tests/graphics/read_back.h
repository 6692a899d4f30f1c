// A window's frame read back before the swap, and what the frame tests ask
// of it: how many bytes two frames differ by, how many colours one holds;
// and where a frame that failed is kept for a person to look at.
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// The current context's window, width x height RGBA bytes, top row first.
inline std::vector<unsigned char> ReadBackFrame(int width, int height) {
  std::vector<unsigned char> bottom_up(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  std::vector<unsigned char> frame(bottom_up.size());
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    std::copy_n(bottom_up.data() + (height - 1 - y) * row, row, frame.data() + y * row);
  }
  return frame;
}

// Bytes that differ between two frames; the bytes one has past the end of
// the other count as differing.
inline size_t DifferingBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  const size_t common = std::min(a.size(), b.size());
  size_t differing = std::max(a.size(), b.size()) - common;
  for (size_t i = 0; i < common; ++i) differing += a[i] != b[i];
  return differing;
}

// Distinct colours (red, green, blue) of an RGBA frame.
inline size_t CountColours(const std::vector<unsigned char>& rgba) {
  std::set<unsigned> colours;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) colours.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16);
  return colours.size();
}

// Where a failed frame named file is written: the build folder's
// screenshots folder (WENDLEFOSS_SCREENSHOTS, made if need be), never the
// working folder, which may be the source tree.
inline std::string FailedFramePath(const std::string& file) {
  std::error_code ignored;
  std::filesystem::create_directories(WENDLEFOSS_SCREENSHOTS, ignored);
  return (std::filesystem::path(WENDLEFOSS_SCREENSHOTS) / file).string();
}
