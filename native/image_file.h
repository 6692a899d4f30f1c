// Picture files: their bytes decoded into the 8-bit pixels of a surface.
#pragma once

#include <vector>

// The pixels of a picture file's bytes: the file's own channel count (1 grey,
// 2 grey and alpha, 3 RGB, 4 RGBA) as *depth, rows top to bottom, in a buffer
// from malloc that the caller frees with free. Null when the bytes are not a
// picture the decoder reads, with *why saying what is wrong.
unsigned char* bbDecodePicture(const std::vector<unsigned char>& file, int* width, int* height, int* depth,
                               const char** why = nullptr);
