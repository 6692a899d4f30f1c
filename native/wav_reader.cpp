// WAV files: RIFF WAVE with integer PCM, 8 or 16 bits, mono or stereo in the
// game's own files.
//
// Layout read: "RIFF", size, "WAVE", then a "fmt " chunk (format 1, channels,
// rate, byte rate, block align, bits per sample, possibly more bytes), then
// any chunks until the first complete "data" chunk. Other chunks are skipped
// by their stored size; a chunk of odd size is followed by a pad byte of 0,
// as RIFF asks, which is skipped too (and not looked for when a writer left
// it out, since the next tag then starts right away).
//
// The file is untrusted: every field is checked before it is used, and the
// data chunk is read in growing blocks, so a size field larger than the file
// costs no more memory than the file itself.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "native/audio_readers.h"

namespace {

constexpr int kPcmFormat = 1;
constexpr uint32_t kPcmFmtSize = 16;       // the fields this reader uses
constexpr size_t kFirstReadBlock = 64 * 1024;

bool ReadBytes(std::FILE* file, void* out, size_t count) { return std::fread(out, 1, count, file) == count; }

bool ReadU16(std::FILE* file, uint32_t* value) {
  unsigned char b[2];
  if (!ReadBytes(file, b, 2)) return false;
  *value = b[0] | (b[1] << 8);
  return true;
}

bool ReadU32(std::FILE* file, uint32_t* value) {
  unsigned char b[4];
  if (!ReadBytes(file, b, 4)) return false;
  *value = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
  return true;
}

// A tag that cannot be read compares equal to no real tag.
bool ReadTag(std::FILE* file, char tag[4]) {
  if (ReadBytes(file, tag, 4)) return true;
  std::memset(tag, 0, 4);
  return false;
}

bool TagIs(const char tag[4], const char* name) { return std::memcmp(tag, name, 4) == 0; }

bool Skip(std::FILE* file, uint32_t count) {
  return count == 0 || std::fseek(file, static_cast<long>(count), SEEK_CUR) == 0;
}

// Skips a chunk's payload of count bytes and its pad byte, if it has one.
bool SkipChunk(std::FILE* file, uint32_t count) {
  if (!Skip(file, count)) return false;
  if (count % 2 == 0) return true;
  const int pad = std::fgetc(file);
  if (pad != 0 && pad != EOF) std::ungetc(pad, file);
  return true;
}

// Reads exactly size bytes into a block from malloc; null when the file ends
// first. The block grows with what has really been read.
unsigned char* ReadExactly(std::FILE* file, size_t size) {
  size_t capacity = size < kFirstReadBlock ? size : kFirstReadBlock;
  // An empty data chunk is a valid, silent sample: still hand out a block.
  auto* data = static_cast<unsigned char*>(std::malloc(capacity ? capacity : 1));
  if (!data) return nullptr;
  size_t done = 0;
  while (done < size) {
    if (done == capacity) {
      capacity = capacity > size / 2 ? size : capacity * 2;
      auto* grown = static_cast<unsigned char*>(std::realloc(data, capacity));
      if (!grown) break;
      data = grown;
    }
    const size_t got = std::fread(data + done, 1, capacity - done, file);
    done += got;
    if (got == 0) break;
  }
  if (done == size) return data;
  std::free(data);
  return nullptr;
}

}  // namespace

unsigned char* ReadWavData(std::FILE* file, int* length, int* channels, int* format, int* hertz) {
  char tag[4];
  uint32_t riff_size = 0;
  if (!ReadTag(file, tag) || !TagIs(tag, "RIFF")) return nullptr;
  if (!ReadU32(file, &riff_size)) return nullptr;
  if (!ReadTag(file, tag) || !TagIs(tag, "WAVE")) return nullptr;
  if (!ReadTag(file, tag) || !TagIs(tag, "fmt ")) return nullptr;

  uint32_t fmt_size = 0, audio_format = 0, channel_count = 0, rate = 0, byte_rate = 0, block_align = 0, bits = 0;
  if (!ReadU32(file, &fmt_size) || fmt_size < kPcmFmtSize) return nullptr;
  if (!ReadU16(file, &audio_format) || audio_format != kPcmFormat) return nullptr;
  if (!ReadU16(file, &channel_count) || !ReadU32(file, &rate) || !ReadU32(file, &byte_rate) ||
      !ReadU16(file, &block_align) || !ReadU16(file, &bits)) {
    return nullptr;
  }
  const uint32_t bytes_per_sample = bits / 8;
  // Without channels or whole bytes per sample there are no frames to count,
  // and OpenAL takes no rate of 0 or beyond an int. Samples of 12 or 20 bits
  // sit in wider slots than bits / 8 bytes, so they would be read wrongly.
  if (channel_count == 0 || bytes_per_sample == 0 || bits % 8 != 0 || rate == 0 || rate > INT_MAX) return nullptr;
  if (!SkipChunk(file, fmt_size - kPcmFmtSize)) return nullptr;

  for (;;) {
    uint32_t chunk_size = 0;
    if (!ReadTag(file, tag) || !ReadU32(file, &chunk_size)) return nullptr;
    if (!TagIs(tag, "data")) {
      if (!SkipChunk(file, chunk_size)) return nullptr;
      continue;
    }
    // Larger than any buffer OpenAL takes: the file cannot be a sample.
    if (chunk_size > INT_MAX) return nullptr;
    // A data chunk cut short by the end of the file leaves nothing after it
    // to search.
    unsigned char* data = ReadExactly(file, chunk_size);
    if (!data) return nullptr;
    *length = static_cast<int>(chunk_size / (channel_count * bytes_per_sample));
    *channels = static_cast<int>(channel_count);
    *format = static_cast<int>(bytes_per_sample);
    *hertz = static_cast<int>(rate);
    return data;
  }
}
