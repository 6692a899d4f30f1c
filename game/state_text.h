// The saved state as text: what the game keeps between runs, written as
// decimal numbers each followed by "|", in three sections that each end with
// a check value.
//
//   25 settings, check = sum of Set[n] x n
//   8 badge words (bit b of word w = Badge[32w + b]), check = their sum
//   3 score tables (one per game type r), 10 pairs of best-ten and last-ten
//   entries, check = sum of best[q] x (q + 4) + last[q] x (q + r + 3)
//
// 98 values in all. The checks wrap in 32 bits, so a check may be negative.
// Reading is defensive: the file is the player's to edit, so a number that
// does not fit in 32 bits reads as 0 (its section then fails its check), a
// section that fails resets only itself, and a short text skips only the
// sections it cannot hold.
//
// This unit knows nothing of the application object: c_MyApp copies its
// fields into a StateContent, and the status lines come back as a report.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "native/runtime/string.h"

namespace state_text {

constexpr int kSettingCount = 25;
constexpr int kBadgeWordCount = 8;
constexpr int kBadgeCount = 32 * kBadgeWordCount;
constexpr int kScoreTableCount = 3;  // one per game type
constexpr int kScoreRowCount = 10;   // a best-ten and a last-ten table each
constexpr int kLastTenOffset = 30;   // High[30 + 10r + q] is last-ten entry q of table r
constexpr int kSavedScoreCount = 60; // High[0..59]; the rest of High is never saved
constexpr int kValueCount = kSettingCount + 1 + kBadgeWordCount + 1 + kScoreTableCount * (2 * kScoreRowCount + 1);

// Settings with a meaning for the loader.
constexpr int kSoundMode = 5;  // 0 off, 1 music and effects, 2 effects only, 3 music only
constexpr int kPadX = 10;
constexpr int kPadY = 11;
constexpr int kPadSize = 12;
constexpr int kAlwaysOne = 14;

struct StateContent {
  std::array<int, kSettingCount> set{};
  std::array<bool, kBadgeCount> badge{};
  std::array<int, kSavedScoreCount> high{};
};

enum class SectionResult { kNotRead, kLoaded, kCheckFailed };

struct LoadReport {
  SectionResult settings = SectionResult::kNotRead;
  SectionResult badges = SectionResult::kNotRead;
  std::array<SectionResult, kScoreTableCount> scores{};  // all kNotRead
};

// The check values, in wrapping 32-bit arithmetic.
int32_t SettingsCheck(const std::array<int, kSettingCount>& set);
int32_t BadgeWord(const std::array<bool, kBadgeCount>& badge, int word);
int32_t ScoreCheck(const std::array<int, kSavedScoreCount>& high, int table);

// The full save text: 98 values, each followed by "|".
String EncodeState(const StateContent& content);

// One piece of the text as a number: optional blanks and sign, then the
// leading decimal digits. No digits, or a value outside 32 bits, gives 0.
int32_t ReadStateNumber(const char16_t* begin, const char16_t* end);

// The text split at every "|": k separators give k + 1 pieces, so an empty
// text gives one piece and a text ending in "|" an empty last piece.
std::vector<int32_t> ReadStatePieces(const String& text);

// Takes over the sections of the text that are present and pass their
// checks, over the values already in content (the defaults), then applies the
// rules every load applies to the settings. Never fails: whatever the text,
// content ends up valid for the game.
LoadReport DecodeState(const String& text, StateContent& content);

}  // namespace state_text
