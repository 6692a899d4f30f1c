// The text codec of every text file the game reads or writes (the saved state
// among them), and the whole-file reader under it.
//
// Out: UTF-8 without a byte-order mark, one code unit at a time, so a
// surrogate pair becomes two three-byte sequences. In: FE FF starts UTF-16
// big-endian, FF FE little-endian (an odd last byte is ignored); anything else
// is UTF-8, after an optional EF BB BF. Overlong forms decode as they stand;
// the first invalid or cut-off sequence makes the whole file read as Latin-1
// instead, one unit per byte, so no file ever fails to load.
//
// The codec itself is String::Save and String::Load (declared with String).
#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

#include "native/runtime/string.h"

// Files are read in blocks of this size; a short block ends the reading.
constexpr size_t kFileReadBlock = 4096;

// Reads the file from its position to its end into bytes (replacing what they
// held). False when the file holds more than max_bytes: bytes then keep only
// what was read, never more than max_bytes + one block.
bool ReadFileBytes(std::FILE* file, size_t max_bytes, std::vector<unsigned char>& bytes);

// String::Load over a byte count that may exceed an int.
String DecodeText(const unsigned char* bytes, size_t length);
