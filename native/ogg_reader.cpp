// Ogg Vorbis files, decoded whole to interleaved 16-bit samples.
//
// Frames are pulled one at a time into a buffer that starts with room for
// 4096 samples per channel and doubles whenever less than that is left, so
// no frame is ever cut. The stream must fit in an OpenAL buffer (INT_MAX
// bytes); a longer one is refused rather than truncated.
//
// Before the decoder sees a stream, the reader checks its comment header:
// the decoder trusts the comment count and lengths stored there, and a count
// or a length that the header cannot hold makes it write out of bounds or
// free pointers it never set. Such a file is refused here.
//
// The decoder works inside one block of memory that the reader hands it and
// frees afterwards, never with memory of its own: a damaged stream can stop
// its set-up half-way with tables still allocated, and those go with the
// block. A block too small for a stream's tables makes the decoder refuse the
// stream, and the reader tries again with a block twice the size, up to a
// limit far beyond what a real sound needs.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "native/audio_readers.h"

namespace {

constexpr size_t kFrameRoom = 4096;  // samples per channel kept free for the next frame
constexpr size_t kMaxBytes = INT_MAX;
constexpr size_t kMaxCommentHeader = 16 * 1024 * 1024;  // far beyond any tag set a sound carries

constexpr size_t kFirstDecoderMemory = 256 * 1024;  // enough for the game's own sounds
constexpr size_t kMaxDecoderMemory = 32 * 1024 * 1024;

uint32_t Le32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Reads one page header and its segment table; false at a broken page.
bool ReadPage(std::FILE* file, unsigned char* segments, int* count) {
  unsigned char header[27];
  if (std::fread(header, 1, sizeof header, file) != sizeof header) return false;
  if (header[0] != 'O' || header[1] != 'g' || header[2] != 'g' || header[3] != 'S') return false;
  *count = header[26];
  return std::fread(segments, 1, *count, file) == size_t(*count);
}

// Whether the comment header (the stream's second packet) holds every
// comment its count announces. Leaves the file where it found it.
bool CommentHeaderIsSound(std::FILE* file) {
  const long start = std::ftell(file);
  if (start < 0) return false;
  unsigned char segments[255];
  int count = 0;
  std::vector<unsigned char> packet;
  // The first page holds the identification header alone.
  bool ok = ReadPage(file, segments, &count) && count == 1 && std::fseek(file, segments[0], SEEK_CUR) == 0;
  bool complete = false;
  while (ok && !complete) {
    ok = ReadPage(file, segments, &count);
    for (int i = 0; ok && i < count && !complete; ++i) {
      const size_t at = packet.size();
      packet.resize(at + segments[i]);
      ok = packet.size() <= kMaxCommentHeader &&
           std::fread(packet.data() + at, 1, segments[i], file) == segments[i];
      complete = segments[i] < 255;
    }
  }
  std::fseek(file, start, SEEK_SET);
  // Type 3, "vorbis", then length-prefixed texts: the vendor, the comment
  // count, and that many comments.
  if (!ok || packet.size() < 7 || packet[0] != 3) return false;
  size_t at = 7;
  auto text_fits = [&] {
    if (packet.size() - at < 4) return false;
    const uint32_t length = Le32(&packet[at]);
    at += 4;
    if (length > packet.size() - at) return false;
    at += length;
    return true;
  };
  if (!text_fits() || packet.size() - at < 4) return false;
  const uint32_t comments = Le32(&packet[at]);
  at += 4;
  for (uint32_t i = 0; i < comments; ++i) {
    if (!text_fits()) return false;
  }
  return true;
}

// Opens the stream inside memory, which it (re)allocates; null when the
// stream cannot be read. Leaves the file where the stream's decoding goes on.
stb_vorbis* OpenInOwnMemory(std::FILE* file, std::unique_ptr<char[]>& memory) {
  const long start = std::ftell(file);
  if (start < 0) return nullptr;
  for (size_t size = kFirstDecoderMemory; size <= kMaxDecoderMemory; size *= 2) {
    memory.reset(new (std::nothrow) char[size]);
    if (!memory || std::fseek(file, start, SEEK_SET) != 0) return nullptr;
    const stb_vorbis_alloc block = {memory.get(), static_cast<int>(size)};
    int error = 0;
    if (stb_vorbis* stream = stb_vorbis_open_file(file, 0, &error, &block)) return stream;
    if (error != VORBIS_outofmem) return nullptr;
  }
  return nullptr;
}

}  // namespace

unsigned char* ReadOggData(std::FILE* file, int* length, int* channels, int* format, int* hertz) {
  if (!CommentHeaderIsSound(file)) return nullptr;
  std::unique_ptr<char[]> decoder_memory;
  stb_vorbis* stream = OpenInOwnMemory(file, decoder_memory);
  if (!stream) return nullptr;
  const stb_vorbis_info info = stb_vorbis_get_info(stream);
  const size_t c = info.channels > 0 ? static_cast<size_t>(info.channels) : 0;
  if (c == 0 || info.sample_rate == 0 || info.sample_rate > INT_MAX) {
    stb_vorbis_close(stream);
    return nullptr;
  }

  size_t capacity = c * kFrameRoom;  // in 16-bit values
  size_t used = 0;
  auto* data = static_cast<int16_t*>(std::malloc(capacity * sizeof(int16_t)));
  bool ok = data != nullptr;
  while (ok) {
    const size_t room = capacity - used;
    const int frame = stb_vorbis_get_frame_short_interleaved(stream, static_cast<int>(c), data + used,
                                                             static_cast<int>(room < INT_MAX ? room : INT_MAX));
    if (frame <= 0) break;
    used += static_cast<size_t>(frame) * c;
    if (used * sizeof(int16_t) > kMaxBytes) {
      ok = false;
    } else if (used + c * kFrameRoom > capacity) {
      auto* grown = static_cast<int16_t*>(std::realloc(data, capacity * 2 * sizeof(int16_t)));
      ok = grown != nullptr;
      if (ok) {
        data = grown;
        capacity *= 2;
      }
    }
  }
  stb_vorbis_close(stream);
  if (!ok) {
    std::free(data);
    return nullptr;
  }
  *length = static_cast<int>(used / c);
  *channels = static_cast<int>(c);
  *format = static_cast<int>(sizeof(int16_t));
  *hertz = static_cast<int>(info.sample_rate);
  return reinterpret_cast<unsigned char*>(data);
}
