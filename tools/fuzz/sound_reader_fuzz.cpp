// libFuzzer target for one sound-file reader: the WAV reader, or the Ogg
// reader when built with SOUND_READER_OGG. Any input must give either null or
// a result the audio device can hand to OpenAL as it is.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "native/audio_readers.h"

#ifdef SOUND_READER_OGG
#define READ_SOUND ReadOggData
#else
#define READ_SOUND ReadWavData
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!file) return 0;
  int length = -1, channels = -1, format = -1, hertz = -1;
  unsigned char* samples = READ_SOUND(file, &length, &channels, &format, &hertz);
  std::fclose(file);
  if (!samples) return 0;
  if (length < 0 || channels < 1 || format < 1 || hertz < 1) __builtin_trap();
  const uint64_t bytes = uint64_t(length) * uint64_t(channels) * uint64_t(format);
  if (bytes > INT32_MAX) __builtin_trap();
  // Read every byte OpenAL would be given: the address sanitizer checks the
  // block is that long.
  volatile unsigned char sum = 0;
  for (uint64_t i = 0; i < bytes; ++i) sum = sum ^ samples[i];
  std::free(samples);
  return 0;
}
