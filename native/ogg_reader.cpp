// Ogg Vorbis files, decoded whole to interleaved 16-bit samples.
//
// Frames are pulled one at a time into a buffer that starts with room for
// 4096 samples per channel and doubles whenever less than that is left, so
// no frame is ever cut. The stream must fit in an OpenAL buffer (INT_MAX
// bytes); a longer one is refused rather than truncated.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "native/audio_readers.h"

namespace {

constexpr size_t kFrameRoom = 4096;  // samples per channel kept free for the next frame
constexpr size_t kMaxBytes = INT_MAX;

}  // namespace

unsigned char* ReadOggData(std::FILE* file, int* length, int* channels, int* format, int* hertz) {
  int error = 0;
  stb_vorbis* stream = stb_vorbis_open_file(file, 0, &error, nullptr);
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
