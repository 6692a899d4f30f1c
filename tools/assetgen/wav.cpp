// WAV writer: a 44-byte header (RIFF, fmt with PCM format 1, data) followed
// by little-endian 16-bit samples, rounded and clipped.
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {
void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xff);
}
void put16(std::string& out, uint16_t v) {
  out += char(v & 0xff);
  out += char(v >> 8);
}
}  // namespace

bool writeWav(const Sound& sound, const std::string& dataDir) {
  const uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
  std::string out = "RIFF";
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // integer PCM
  put16(out, 1);  // mono
  put32(out, uint32_t(sound.rate));
  put32(out, uint32_t(sound.rate) * 2);  // bytes per second
  put16(out, 2);                         // bytes per frame
  put16(out, 16);                        // bits per sample
  out += "data";
  put32(out, dataBytes);
  for (float s : sound.samples) {
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put16(out, uint16_t(int16_t(v)));
  }
  std::filesystem::path path = std::filesystem::path(dataDir) / sound.name;
  std::error_code ignored;  // another job may be making the same folder
  std::filesystem::create_directories(path.parent_path(), ignored);
  std::ofstream f(path, std::ios::binary);
  f.write(out.data(), std::streamsize(out.size()));
  return bool(f);
}
