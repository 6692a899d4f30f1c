// Text: an immutable run of UTF-16 code units, shared by reference count.
//
// Copies are cheap (one shared pointer); every operation returns a new value.
// Reading a unit outside the text is the fatal error "Character index out of
// range". Conversions to and from numbers follow the game's rules: integers
// in decimal, floats with "%.17lg" plus ".0" when the result would otherwise
// read as an integer, and text to int reads a leading decimal integer (0 when
// there is none).
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class String {
 public:
  using Unit = char16_t;

  String();
  String(const char* utf8);  // NOLINT: literals convert implicitly, as in the game code
  explicit String(std::u16string units);

  static String FromUtf8(std::string_view bytes);
  static String FromInt(int value);
  static String FromFloat(double value);

  int Length() const { return static_cast<int>(rep_->size()); }
  bool Empty() const { return rep_->empty(); }
  Unit At(int index) const;  // bounds-checked
  const std::u16string& Units() const { return *rep_; }

  // UTF-8, with surrogate pairs joined; a lone surrogate is encoded as itself.
  std::string ToUtf8() const;
  // One byte per unit, truncating: what the 8-bit system calls are given.
  std::string ToNarrow() const;
  int ToInt() const;

  // The text-file codec (text_codec.cpp). Save writes UTF-8 without a
  // byte-order mark, one to three bytes per unit; the FILE* form is false
  // when fewer bytes were written than encoded. Load detects a UTF-16 or
  // UTF-8 byte-order mark and reads anything that is not valid UTF-8 as
  // Latin-1; the FILE* form reads the file to its end.
  void Save(std::vector<unsigned char>& bytes) const;
  bool Save(std::FILE* file) const;
  static String Load(const unsigned char* bytes, int length);
  static String Load(std::FILE* file);

  bool StartsWith(const String& prefix) const;
  String Slice(int from) const;
  String Slice(int from, int to) const;  // clamped like the game's slices

  friend String operator+(const String& a, const String& b);
  friend bool operator==(const String& a, const String& b) { return *a.rep_ == *b.rep_; }
  friend bool operator!=(const String& a, const String& b) { return !(a == b); }
  friend bool operator<(const String& a, const String& b) { return *a.rep_ < *b.rep_; }

 private:
  std::shared_ptr<const std::u16string> rep_;
};

// Appends the UTF-8 form of one code point (up to 0x10FFFF) to out.
void AppendUtf8(std::string& out, unsigned int code_point);
