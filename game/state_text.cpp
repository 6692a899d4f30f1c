#include "game/state_text.h"

#include <string>

namespace state_text {
namespace {

constexpr char16_t kSeparator = u'|';

// Checks are sums of products that wrap in 32 bits; unsigned arithmetic
// wraps by definition where int arithmetic would overflow.
uint32_t Wrap(int value) { return static_cast<uint32_t>(value); }
int32_t AsInt(uint32_t value) { return static_cast<int32_t>(value); }

bool IsBlank(char16_t u) { return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r'; }

void AppendValue(std::string& out, int value) {
  out += std::to_string(value);
  out += static_cast<char>(kSeparator);
}

}  // namespace

int32_t SettingsCheck(const std::array<int, kSettingCount>& set) {
  uint32_t sum = 0;
  for (int n = 0; n < kSettingCount; ++n) sum += Wrap(set[n]) * static_cast<uint32_t>(n);
  return AsInt(sum);
}

int32_t BadgeWord(const std::array<bool, kBadgeCount>& badge, int word) {
  uint32_t bits = 0;
  for (int b = 0; b < 32; ++b) {
    if (badge[32 * word + b]) bits |= uint32_t{1} << b;
  }
  return AsInt(bits);
}

int32_t ScoreCheck(const std::array<int, kSavedScoreCount>& high, int table) {
  uint32_t sum = 0;
  for (int q = 0; q < kScoreRowCount; ++q) {
    sum += Wrap(high[10 * table + q]) * static_cast<uint32_t>(q + 4);
    sum += Wrap(high[10 * table + q + kLastTenOffset]) * static_cast<uint32_t>(q + table + 3);
  }
  return AsInt(sum);
}

String EncodeState(const StateContent& content) {
  std::string out;
  out.reserve(kValueCount * 12);
  for (int value : content.set) AppendValue(out, value);
  AppendValue(out, SettingsCheck(content.set));

  uint32_t badge_sum = 0;
  for (int w = 0; w < kBadgeWordCount; ++w) {
    const int32_t word = BadgeWord(content.badge, w);
    AppendValue(out, word);
    badge_sum += Wrap(word);
  }
  AppendValue(out, AsInt(badge_sum));

  for (int r = 0; r < kScoreTableCount; ++r) {
    for (int q = 0; q < kScoreRowCount; ++q) {
      AppendValue(out, content.high[10 * r + q]);
      AppendValue(out, content.high[10 * r + q + kLastTenOffset]);
    }
    AppendValue(out, ScoreCheck(content.high, r));
  }
  return String::FromUtf8(out);
}

int32_t ReadStateNumber(const char16_t* begin, const char16_t* end) {
  const char16_t* at = begin;
  while (at < end && IsBlank(*at)) ++at;
  bool negative = false;
  if (at < end && (*at == u'-' || *at == u'+')) negative = *at++ == u'-';
  // The magnitude is kept just past the int range, so a run of any length
  // cannot overflow the accumulator; only the final value decides.
  constexpr int64_t kBeyond = int64_t{1} << 32;
  int64_t magnitude = 0;
  bool any_digit = false;
  for (; at < end && *at >= u'0' && *at <= u'9'; ++at) {
    any_digit = true;
    magnitude = magnitude * 10 + (*at - u'0');
    if (magnitude > kBeyond) magnitude = kBeyond;
  }
  if (!any_digit) return 0;
  const int64_t value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return 0;
  return static_cast<int32_t>(value);
}

std::vector<int32_t> ReadStatePieces(const String& text) {
  const std::u16string& units = text.Units();
  std::vector<int32_t> pieces;
  pieces.reserve(kValueCount + 1);
  const char16_t* start = units.data();
  const char16_t* const end = units.data() + units.size();
  for (const char16_t* at = start; at != end; ++at) {
    if (*at == kSeparator) {
      pieces.push_back(ReadStateNumber(start, at));
      start = at + 1;
    }
  }
  pieces.push_back(ReadStateNumber(start, end));
  return pieces;
}

LoadReport DecodeState(const String& text, StateContent& content) {
  const std::vector<int32_t> pieces = ReadStatePieces(text);
  const size_t count = pieces.size();
  LoadReport report;
  size_t p = 0;

  // The values of a section are taken over before its check is compared; a
  // failed check then resets that section alone.
  if (count > kSettingCount) {
    for (int n = 0; n < kSettingCount; ++n) content.set[n] = pieces[n];
    const bool valid = pieces[kSettingCount] == SettingsCheck(content.set);
    p = kSettingCount + 1;
    if (valid) {
      report.settings = SectionResult::kLoaded;
      // A checked text can still hold a sound mode the pause panel never
      // offers; fall back to music and effects rather than a mode no screen
      // can show.
      const int mode = content.set[kSoundMode];
      if (mode < 0 || mode > 3) content.set[kSoundMode] = 1;
    } else {
      report.settings = SectionResult::kCheckFailed;
      content.set.fill(0);
      content.set[kSoundMode] = 1;
    }
  }

  // The on-screen pad's settings are held to usable values on every load,
  // read or not.
  if (content.set[kPadX] < 64) content.set[kPadX] = 64;
  if (content.set[kPadY] < 64) content.set[kPadY] = 64;
  if (content.set[kPadSize] < 8) content.set[kPadSize] = 10;
  content.set[kAlwaysOne] = 1;

  if (count > p + kBadgeWordCount) {
    uint32_t sum = 0;
    for (int w = 0; w < kBadgeWordCount; ++w) {
      const uint32_t word = Wrap(pieces[p + w]);
      for (int b = 0; b < 32; ++b) content.badge[32 * w + b] = ((word >> b) & 1u) != 0;
      sum += word;
    }
    const bool valid = pieces[p + kBadgeWordCount] == AsInt(sum);
    p += kBadgeWordCount + 1;
    if (valid) {
      report.badges = SectionResult::kLoaded;
    } else {
      report.badges = SectionResult::kCheckFailed;
      content.badge.fill(false);
    }
  }

  constexpr size_t kTableValues = 2 * kScoreRowCount;
  for (int r = 0; r < kScoreTableCount; ++r) {
    if (count <= p + kTableValues) continue;  // a later table cannot fit either
    for (int q = 0; q < kScoreRowCount; ++q) {
      content.high[10 * r + q] = pieces[p + 2 * q];
      content.high[10 * r + q + kLastTenOffset] = pieces[p + 2 * q + 1];
    }
    const bool valid = pieces[p + kTableValues] == ScoreCheck(content.high, r);
    p += kTableValues + 1;
    if (valid) {
      report.scores[r] = SectionResult::kLoaded;
    } else {
      report.scores[r] = SectionResult::kCheckFailed;
      for (int q = 0; q < kScoreRowCount; ++q) {
        content.high[10 * r + q] = 0;
        content.high[10 * r + q + kLastTenOffset] = 0;
      }
    }
  }
  return report;
}

}  // namespace state_text
