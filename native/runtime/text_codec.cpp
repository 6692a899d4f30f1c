#include "native/runtime/text_codec.h"

#include <limits>

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

String DecodeUtf16(const unsigned char* bytes, size_t length, bool big_endian) {
  std::u16string units;
  units.reserve(length / 2);
  // The mark is two bytes; a last byte without a partner is ignored.
  for (size_t i = 2; i + 1 < length; i += 2) {
    const unsigned high = big_endian ? bytes[i] : bytes[i + 1];
    const unsigned low = big_endian ? bytes[i + 1] : bytes[i];
    units.push_back(static_cast<char16_t>((high << 8) | low));
  }
  return String(std::move(units));
}

// Each byte one unit of the same value: what a file that is not UTF-8 reads as.
String DecodeLatin1(const unsigned char* bytes, size_t length) {
  return String(std::u16string(bytes, bytes + length));
}

// Strict UTF-8 of one to three bytes per unit; false at the first sequence
// that is invalid or cut off by the end of the data.
bool DecodeUtf8(const unsigned char* bytes, size_t length, std::u16string& units) {
  units.reserve(length);
  size_t i = 0;
  while (i < length) {
    const unsigned char b = bytes[i];
    if (b < 0x80) {
      units.push_back(b);
      i += 1;
    } else if ((b & 0xE0) == 0xC0) {
      if (length - i < 2 || !IsContinuation(bytes[i + 1])) return false;
      units.push_back(static_cast<char16_t>(((b & 0x1F) << 6) | (bytes[i + 1] & 0x3F)));
      i += 2;
    } else if ((b & 0xF0) == 0xE0) {
      if (length - i < 3 || !IsContinuation(bytes[i + 1]) || !IsContinuation(bytes[i + 2])) return false;
      units.push_back(static_cast<char16_t>(((b & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) | (bytes[i + 2] & 0x3F)));
      i += 3;
    } else {
      return false;  // a lone continuation byte, or a lead of four bytes or more
    }
  }
  return true;
}

}  // namespace

String DecodeText(const unsigned char* bytes, size_t length) {
  if (length >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return DecodeUtf16(bytes, length, true);
  if (length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return DecodeUtf16(bytes, length, false);
  if (length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    bytes += 3;
    length -= 3;
  }
  std::u16string units;
  if (!DecodeUtf8(bytes, length, units)) return DecodeLatin1(bytes, length);
  return String(std::move(units));
}

void String::Save(std::vector<unsigned char>& bytes) const {
  // Unit by unit: a surrogate pair is written as two three-byte sequences.
  std::string utf8;
  utf8.reserve(rep_->size());
  for (const char16_t unit : *rep_) AppendUtf8(utf8, unit);
  bytes.assign(utf8.begin(), utf8.end());
}

bool String::Save(std::FILE* file) const {
  std::vector<unsigned char> bytes;
  Save(bytes);
  if (bytes.empty()) return true;
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

String String::Load(const unsigned char* bytes, int length) {
  return length > 0 ? DecodeText(bytes, static_cast<size_t>(length)) : String();
}

String String::Load(std::FILE* file) {
  std::vector<unsigned char> bytes;
  ReadFileBytes(file, std::numeric_limits<size_t>::max(), bytes);
  return DecodeText(bytes.data(), bytes.size());
}

bool ReadFileBytes(std::FILE* file, size_t max_bytes, std::vector<unsigned char>& bytes) {
  bytes.clear();
  for (;;) {
    const size_t used = bytes.size();
    bytes.resize(used + kFileReadBlock);
    const size_t got = std::fread(bytes.data() + used, 1, kFileReadBlock, file);
    bytes.resize(used + got);
    if (bytes.size() > max_bytes) return false;
    if (got < kFileReadBlock) return true;
  }
}
