// The saved-state text on its own: the exact text a save writes, the checks,
// and what a load keeps from a short, tampered or hostile text.
#include "game/state_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/textstate/state_pieces.h"
namespace {

using namespace state_text;

// What c_MyApp holds when it first loads: everything 0, sound mode 1.
StateContent Defaults() {
  StateContent content;
  content.set[kSoundMode] = 1;
  return content;
}

// A state with something in every section, including the extremes.
StateContent Busy() {
  StateContent content = Defaults();
  // Each setting gets its own value, from -7000 at index 0 to 17216 at index 24, so a value read
  // into the wrong slot shows up. The lines after put the sound mode and pad settings back inside
  // the ranges a load keeps.
  for (int n = 0; n < kSettingCount; ++n) content.set[n] = n * 1009 - 7000;
  content.set[kSoundMode] = 2;
  content.set[kPadX] = 300;
  content.set[kPadY] = 90;
  content.set[kPadSize] = 12;
  content.set[kAlwaysOne] = 1;
  // Every third badge is set, plus badges 31 and 255, bit 31 of words 0 and 7. The encoder writes
  // a word with that bit set as a negative number.
  for (int b = 0; b < kBadgeCount; b += 3) content.badge[b] = true;
  content.badge[31] = content.badge[255] = true;
  // Scores run from -20000000 at index 0 to 52839453 at index 59, then both ends are replaced by
  // the int32_t limits.
  for (int i = 0; i < kSavedScoreCount; ++i) content.high[i] = i * 1234567 - 20000000;
  content.high[0] = INT32_MAX;
  content.high[59] = INT32_MIN;
  return content;
}

std::string Encoded(const StateContent& content) { return EncodeState(content).ToUtf8(); }

TEST(StateText, FreshStartSavesTheExactDefaultText) {
  StateContent content = Defaults();
  // Nothing can be read from an empty text, so every section must report kNotRead.
  const LoadReport report = DecodeState(String(), content);  // no state file
  EXPECT_EQ(report.settings, SectionResult::kNotRead);
  EXPECT_EQ(report.badges, SectionResult::kNotRead);
  for (SectionResult table : report.scores) EXPECT_EQ(table, SectionResult::kNotRead);

  // Defaults sets neither the pad values 64, 64, 10 nor setting 14, yet the expected text holds
  // them, so reading an empty text or encoding must supply the fresh-start settings.
  EXPECT_EQ(Encoded(content), FreshStateText());
  EXPECT_EQ(SplitState(FreshStateText()).size(), 99u);  // 98 values and the empty piece after the last "|"
}

TEST(StateText, EveryValueSurvivesARoundTrip) {
  const StateContent saved = Busy();
  StateContent loaded = Defaults();
  // Busy keeps every setting inside the ranges a load enforces, so each loaded value must equal
  // the saved one exactly.
  const LoadReport report = DecodeState(EncodeState(saved), loaded);
  EXPECT_EQ(report.settings, SectionResult::kLoaded);
  EXPECT_EQ(report.badges, SectionResult::kLoaded);
  for (SectionResult table : report.scores) EXPECT_EQ(table, SectionResult::kLoaded);
  EXPECT_EQ(loaded.set, saved.set);
  EXPECT_EQ(loaded.badge, saved.badge);
  EXPECT_EQ(loaded.high, saved.high);
}

TEST(StateText, ChecksWrapInThirtyTwoBits) {
  StateContent content = Defaults();
  content.set[24] = INT32_MAX;        // x 24 wraps
  content.high[9] = INT32_MAX;        // x 13
  content.high[39] = INT32_MIN;       // x 12
  // The settings check is the sum of index times value. The fresh text gives 5x1 + 10x64 + 11x64 +
  // 12x10 + 14x1 = 1483. Here sound mode 1 at index 5 adds 5 and index 24 adds 24 x INT32_MAX,
  // worked in unsigned so the expected value wraps as the check must.
  EXPECT_EQ(SettingsCheck(content.set), static_cast<int32_t>(5u + 24u * 0x7FFFFFFFu));
  EXPECT_EQ(ScoreCheck(content.high, 0), static_cast<int32_t>(13u * 0x7FFFFFFFu + 12u * 0x80000000u));
  // Weights: best-ten entry q counts q + 4, last-ten entry q counts q + r + 3.
  StateContent one = Defaults();
  // In table 2, best entry q = 9 weighs 9 + 4 = 13 and the last-ten entry at index 59 weighs 9 + 2
  // + 3 = 14, so the check is 27.
  one.high[10 * 2 + 9] = 1;
  one.high[30 + 10 * 2 + 9] = 1;
  EXPECT_EQ(ScoreCheck(one.high, 2), 13 + 14);
}

TEST(StateText, BitThirtyOneMakesABadgeWordNegative) {
  StateContent content = Defaults();
  content.badge[32 * 3 + 31] = true;
  // Settings fill pieces 0 to 24 and their check is piece 25, so badge word 3 is piece 29. Its bit
  // 31 alone must print as the int32_t minimum.
  const std::vector<std::string> pieces = SplitState(Encoded(content));
  EXPECT_EQ(pieces[26 + 3], "-2147483648");
  EXPECT_EQ(pieces[34], "-2147483648");  // the badge check is the sum of the words

  StateContent loaded = Defaults();
  // The negative word and check must read back to the same badges.
  EXPECT_EQ(DecodeState(EncodeState(content), loaded).badges, SectionResult::kLoaded);
  EXPECT_EQ(loaded.badge, content.badge);
}

TEST(StateText, ATamperedTableResetsOnlyItself) {
  const StateContent saved = Busy();
  std::vector<std::string> pieces = SplitState(Encoded(saved));
  // Scores start at piece 35 with 21 pieces per table, so piece 60 lies inside the second table,
  // and adding 1 breaks only that table's check.
  pieces[56 + 4] = std::to_string(std::stoi(pieces[56 + 4]) + 1);  // one score of game type 2
  StateContent loaded = Defaults();
  const LoadReport report = DecodeState(String(JoinState(pieces).c_str()), loaded);

  EXPECT_EQ(report.settings, SectionResult::kLoaded);
  EXPECT_EQ(report.badges, SectionResult::kLoaded);
  EXPECT_EQ(report.scores[0], SectionResult::kLoaded);
  EXPECT_EQ(report.scores[1], SectionResult::kCheckFailed);
  EXPECT_EQ(report.scores[2], SectionResult::kLoaded);
  for (int i = 0; i < kSavedScoreCount; ++i) {
    // The second table holds best entries 10 to 19 and last entries 40 to 49; only these reset to
    // 0.
    const bool table_two = (i >= 10 && i < 20) || (i >= 40 && i < 50);
    EXPECT_EQ(loaded.high[i], table_two ? 0 : saved.high[i]) << "High[" << i << "]";
  }
  EXPECT_EQ(loaded.set, saved.set);
}

TEST(StateText, FailedSettingsResetThemAndTheRestStillLoads) {
  const StateContent saved = Busy();
  std::vector<std::string> pieces = SplitState(Encoded(saved));
  pieces[25] = "1";  // the settings check
  StateContent loaded = Defaults();
  const LoadReport report = DecodeState(String(JoinState(pieces).c_str()), loaded);

  // A failed settings section is replaced by the fresh-start values, the 25 the fresh text opens
  // with, not by what Defaults held.
  EXPECT_EQ(report.settings, SectionResult::kCheckFailed);
  std::array<int, kSettingCount> reset{};
  reset[kSoundMode] = 1;
  reset[kPadX] = reset[kPadY] = 64;
  reset[kPadSize] = 10;
  reset[kAlwaysOne] = 1;
  EXPECT_EQ(loaded.set, reset);
  // The badges are still read from piece 26 onward, so a bad settings check neither shifts nor
  // drops the later sections.
  EXPECT_EQ(report.badges, SectionResult::kLoaded);
  EXPECT_EQ(loaded.badge, saved.badge);
  EXPECT_EQ(loaded.high, saved.high);
}

// A short text reads the sections it can hold, each from where the last one
// that was read ended.
struct ShortCase {
  const char* name;
  int values;  // how many of the full text's values are kept, each with its "|"
  // Whether a bar follows the last kept value. JoinState leaves none, so without it the last value
  // ends the text.
  bool trailing_bar;
  SectionResult settings, badges, score0, score1, score2;
};

void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }

using R = SectionResult;
// Sections end after 26, 35, 56, 77 and 98 values: 25 settings and a check, 8 badge words and a
// check, then 21 values per score table.
const ShortCase kShortCases[] = {
    // 25 pieces: the settings need 26; the badges are looked for from 0.
    {"TwentyFivePieces", 24, true, R::kNotRead, R::kCheckFailed, R::kNotRead, R::kNotRead, R::kNotRead},
    {"SettingsOnly", 26, false, R::kLoaded, R::kNotRead, R::kNotRead, R::kNotRead, R::kNotRead},
    {"SettingsAndBadges", 35, true, R::kLoaded, R::kLoaded, R::kNotRead, R::kNotRead, R::kNotRead},
    {"TwoTables", 77, true, R::kLoaded, R::kLoaded, R::kLoaded, R::kLoaded, R::kNotRead},
    // The empty piece after the last "|" stands in for the missing check.
    {"LastCheckMissing", 97, true, R::kLoaded, R::kLoaded, R::kLoaded, R::kLoaded, R::kCheckFailed},
};

class StateTextShort : public ::testing::TestWithParam<ShortCase> {};

TEST_P(StateTextShort, ReadsWhatFits) {
  const ShortCase& c = GetParam();
  const StateContent saved = Busy();
  std::vector<std::string> pieces = SplitState(Encoded(saved));
  // Keeping the first c.values pieces and joining them puts bars only between values.
  pieces.resize(c.values);
  std::string text = JoinState(pieces);
  if (c.trailing_bar) text += "|";
  StateContent loaded = Defaults();
  const LoadReport report = DecodeState(String(text.c_str()), loaded);
  EXPECT_EQ(report.settings, c.settings);
  EXPECT_EQ(report.badges, c.badges);
  EXPECT_EQ(report.scores[0], c.score0);
  EXPECT_EQ(report.scores[1], c.score1);
  EXPECT_EQ(report.scores[2], c.score2);
  // A badge section that was not loaded must leave the badges as Defaults had them.
  if (c.badges != R::kLoaded) {
    EXPECT_EQ(loaded.badge, Defaults().badge);
  }
  for (int r = 0; r < kScoreTableCount; ++r) {
    const SectionResult got = report.scores[r];
    // Each table's first best score stands for the table. It keeps the saved value when the table
    // loaded and is 0 otherwise; for table 0 that saved value is INT32_MAX.
    EXPECT_EQ(loaded.high[10 * r], got == R::kLoaded ? saved.high[10 * r] : 0) << "table " << r;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StateTextShort, ::testing::ValuesIn(kShortCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
  const char* piece;
  int32_t value;
};

// Each piece is paired with the number it reads as. Leading digits after an optional space and
// sign count up to the first other character, and anything outside the int32_t range reads as 0.
const NumberCase kNumberCases[] = {
    {"", 0},
    {"abc", 0},
    {"-", 0},
    {"12abc", 12},
    {"1.5", 1},
    {" 7", 7},
    {"+5", 5},
    {"-0", 0},
    {"2147483647", INT32_MAX},
    {"-2147483648", INT32_MIN},
    {"2147483648", 0},
    {"-2147483649", 0},
    {"4294967297", 0},  // would wrap to 1
    {"99999999999999999999999999999999", 0},
    {"0000000000000000000000000000042", 42},
};

TEST(StateText, NumbersOutsideThirtyTwoBitsReadAsZero) {
  for (const NumberCase& c : kNumberCases) {
    const String piece(c.piece);
    // ReadStateNumber takes a range of UTF-16 units rather than a String.
    const char16_t* begin = piece.Units().data();
    EXPECT_EQ(ReadStateNumber(begin, begin + piece.Length()), c.value) << '"' << c.piece << '"';
  }
}

TEST(StateText, AnOverflowingNumberFailsItsSection) {
  // 2^32 + 1 in place of the sound mode 1: a reader that wrapped would see 1
  // and accept the fresh-start check 1483.
  StateContent fresh = Defaults();
  // Reading no text gives the fresh-start settings, so the pieces below start from the fresh text
  // with its check 1483.
  DecodeState(String(), fresh);
  std::vector<std::string> pieces = SplitState(Encoded(fresh));
  // Read as 0, the sound mode adds 0 instead of 5, so the weighted sum of 1478 no longer meets the
  // stored 1483.
  pieces[kSoundMode] = "4294967297";
  pieces[26] = "4294967297";  // a badge word, with the check a wrapping reader would accept
  // Read as 0, the badge words sum to 0, which misses the stored check 1, so the badges fail too.
  pieces[34] = "1";
  StateContent loaded = Defaults();
  const LoadReport report = DecodeState(String(JoinState(pieces).c_str()), loaded);
  EXPECT_EQ(report.settings, SectionResult::kCheckFailed);
  EXPECT_EQ(report.badges, SectionResult::kCheckFailed);
  // The score pieces are untouched, so each table still loads.
  for (SectionResult table : report.scores) EXPECT_EQ(table, SectionResult::kLoaded);
}

TEST(StateText, SoundModeOutsideItsRangeBecomesMusicAndEffects) {
  const struct {
    int stored;
    int loaded;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 1}, {-1, 1}, {INT32_MIN, 1}};
  for (const auto& c : cases) {
    StateContent saved = Busy();
    saved.set[kSoundMode] = c.stored;
    StateContent loaded = Defaults();
    // The encoder computes the check over the out-of-range value, so the section passes and only
    // the range rule changes the value.
    ASSERT_EQ(DecodeState(EncodeState(saved), loaded).settings, SectionResult::kLoaded);
    EXPECT_EQ(loaded.set[kSoundMode], c.loaded) << "stored " << c.stored;
  }
}

TEST(StateText, PadSettingsAreHeldToUsableValues) {
  StateContent saved = Busy();
  // Pad positions under 64 load as 64, a pad size of 7 loads as 10, and 9 in setting 14 loads as
  // 1. The section still passes its check, so these limits apply after the check.
  saved.set[kPadX] = 63;
  saved.set[kPadY] = -5;
  saved.set[kPadSize] = 7;
  saved.set[kAlwaysOne] = 9;
  StateContent loaded = Defaults();
  ASSERT_EQ(DecodeState(EncodeState(saved), loaded).settings, SectionResult::kLoaded);
  EXPECT_EQ(loaded.set[kPadX], 64);
  EXPECT_EQ(loaded.set[kPadY], 64);
  EXPECT_EQ(loaded.set[kPadSize], 10);
  EXPECT_EQ(loaded.set[kAlwaysOne], 1);
  // A pad size of 8 is kept as stored.
  saved.set[kPadSize] = 8;
  loaded = Defaults();
  DecodeState(EncodeState(saved), loaded);
  EXPECT_EQ(loaded.set[kPadSize], 8);
}

TEST(StateText, HostileTextsLeaveAUsableState) {
  // The texts are 64K bars (far more empty pieces than a state has); a lone surrogate, a
  // noncharacter and stray signs; one number far beyond 32 bits; and 35 bars.
  std::u16string huge(64 * 1024, u'|');
  std::u16string odd = u"\xD800|\xFFFF|-|--5|5-|\x7F|";
  std::u16string digits(64 * 1024, u'9');
  const String texts[] = {String(huge), String(odd), String(digits), String("|||||||||||||||||||||||||||||||||||")};
  for (const String& text : texts) {
    StateContent loaded = Defaults();
    DecodeState(text, loaded);
    // Whatever the text, these settings must end up in the ranges the game uses.
    EXPECT_GE(loaded.set[kSoundMode], 0);
    EXPECT_LE(loaded.set[kSoundMode], 3);
    EXPECT_GE(loaded.set[kPadX], 64);
    EXPECT_EQ(loaded.set[kAlwaysOne], 1);
  }
}

TEST(StateText, JunkAfterTheLastValueIsIgnored) {
  const StateContent saved = Busy();
  StateContent loaded = Defaults();
  // The pieces after the last table's check, even one that overflows, change nothing that was
  // loaded.
  const LoadReport report = DecodeState(String((Encoded(saved) + "junk|-|99999999999|\xff").c_str()), loaded);
  EXPECT_EQ(report.settings, SectionResult::kLoaded);
  EXPECT_EQ(report.badges, SectionResult::kLoaded);
  for (SectionResult table : report.scores) EXPECT_EQ(table, SectionResult::kLoaded);
  EXPECT_EQ(loaded.high, saved.high);
}

}  // namespace
