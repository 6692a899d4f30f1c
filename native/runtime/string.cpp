/*
 * Implements the reference-counted UTF-16 String declared in string.h. Every empty value shares
 * one static buffer, so empty construction does not allocate. Text comes in through the lenient
 * FromUtf8, which the char* constructor and the number formatters also use. It goes out through
 * ToUtf8, which joins surrogate pairs, or through ToNarrow. Slice and operator+ return an existing
 * value instead of copying when the result equals one operand, and an out-of-range At is a fatal
 * bbError.
 */
#include "native/runtime/string.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "native/runtime/error.h"

namespace {

// A function-local static is built on first use, so it is ready even for Strings constructed
// during static initialisation.
const std::shared_ptr<const std::u16string>& EmptyRep() {
  static const auto empty = std::make_shared<const std::u16string>();
  return empty;
}

bool IsHighSurrogate(unsigned u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(unsigned u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

String::String() : rep_(EmptyRep()) {}

String::String(const char* utf8) : String(FromUtf8(utf8 ? utf8 : "")) {}

// Routing empty input to the shared buffer keeps exactly one representation of empty text.
String::String(std::u16string units)
    : rep_(units.empty() ? EmptyRep() : std::make_shared<const std::u16string>(std::move(units))) {}

String String::FromUtf8(std::string_view bytes) {
  // A lenient decoder for the program's own literals and console text; the
  // text-file codec validates strictly and falls back to Latin-1 on its own.
  std::u16string units;
  units.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    unsigned c = static_cast<unsigned char>(bytes[i]);
    // The lead byte sets the count of continuation bytes: for C3 A9, c=0xC3 gives extra=1 and
    // code=0xC3&0x3F=0x03, then (0x03<<6)|0x29=0xE9.
    size_t extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    unsigned code = c & (0x7F >> extra);
    // When the continuation bytes would run past the end, the lead byte becomes one unit of its
    // own value.
    if (i + extra >= bytes.size()) extra = 0, code = c;  // cut short: keep the byte
    for (size_t k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    i += 1 + extra;
    // A code point above 0xFFFF becomes a surrogate pair: 0x1F600 minus 0x10000 is 0xF600, giving
    // 0xD83D and 0xDE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(code));
    }
  }
  return String(std::move(units));
}

String String::FromInt(int value) { return String(std::to_string(value).c_str()); }

String String::FromFloat(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17lg", value);
  // "%.17lg" prints 3.0 as "3", so ".0" is added; "1e+20" already has an 'e' and is kept.
  if (!std::strpbrk(buffer, ".e")) std::strcat(buffer, ".0");
  return String(buffer);
}

String::Unit String::At(int index) const {
  if (index < 0 || index >= Length()) bbError("Character index out of range");
  return (*rep_)[static_cast<size_t>(index)];
}

void AppendUtf8(std::string& out, unsigned int c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string String::ToUtf8() const {
  std::string out;
  out.reserve(rep_->size());
  const std::u16string& u = *rep_;
  for (size_t i = 0; i < u.size(); ++i) {
    unsigned c = u[i];
    if (IsHighSurrogate(c) && i + 1 < u.size() && IsLowSurrogate(u[i + 1])) {
      // Rejoins a pair, for example 0xD83D, 0xDE00 becomes 0x10000+(0x3D<<10)+0x200=0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::string String::ToNarrow() const {
  std::string out(rep_->size(), '\0');
  for (size_t i = 0; i < rep_->size(); ++i) out[i] = static_cast<char>((*rep_)[i]);
  return out;
}

int String::ToInt() const {
  // A leading decimal integer after optional spaces and sign; 0 when there is
  // none. Values beyond int saturate rather than wrap.
  const std::u16string& u = *rep_;
  size_t i = 0;
  while (i < u.size() && (u[i] == ' ' || u[i] == '\t' || u[i] == '\n' || u[i] == '\r')) ++i;
  bool negative = false;
  if (i < u.size() && (u[i] == '-' || u[i] == '+')) negative = u[i++] == '-';
  long long value = 0;
  // INT_MAX+1 lets "-2147483648" reach INT_MIN, while clamping at every digit keeps long digit
  // runs from overflowing; a positive result is clamped back at the end.
  const long long limit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
  for (; i < u.size() && u[i] >= '0' && u[i] <= '9'; ++i) {
    value = value * 10 + (u[i] - '0');
    if (value > limit) value = limit;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

bool String::StartsWith(const String& prefix) const {
  // compare takes at most prefix-length units, so a shorter text never matches a longer prefix,
  // and an empty prefix always matches.
  return rep_->compare(0, prefix.rep_->size(), *prefix.rep_) == 0;
}

String String::Slice(int from) const { return Slice(from, Length()); }

String String::Slice(int from, int to) const {
  const int length = Length();
  // Negative bounds count from the end: on "abcde", Slice(1,-1) yields "bcd" and Slice(-2) yields
  // "de".
  if (from < 0) from = std::max(0, from + length);
  if (to < 0) to += length;
  from = std::min(from, length);
  to = std::min(to, length);
  if (to <= from) return String();
  if (from == 0 && to == length) return *this;
  return String(rep_->substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

String operator+(const String& a, const String& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return String(*a.rep_ + *b.rep_);
}
