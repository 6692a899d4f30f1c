// The text codec: the exact bytes of every text file the game writes, and
// how every byte sequence reads back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "native/runtime/text_codec.h"

namespace {

using Bytes = std::vector<unsigned char>;

// One table row: the UTF-16 units and the exact bytes they save as, or the bytes and the units
// they load as. The name becomes the test's suffix through the name generator and its label
// through PrintTo, so it must stay a valid gtest identifier made of letters, digits and
// underscores.
struct CodecCase {
  const char* name;
  std::u16string units;
  Bytes bytes;
};

// Renders each byte as two uppercase hex digits and a space, so {0xC3, 0xA9} gives "C3 A9 " and a
// failed comparison shows readable bytes. The four-char buffer holds the two digits, the space and
// the terminating NUL.
std::string Hex(const Bytes& bytes) {
  std::string out;
  char b[4];
  for (unsigned char c : bytes) std::snprintf(b, sizeof b, "%02X ", c), out += b;
  return out;
}

void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.name; }

class EncodeTest : public ::testing::TestWithParam<CodecCase> {};

// The cases expect one byte up to U+007F, two up to U+07FF and three above. For example, U+20AC is
// 0010 000010 101100, which gives E2 82 AC. Each surrogate such as D83D is also cut into three
// bytes, giving ED A0 BD.
TEST_P(EncodeTest, WritesOneToThreeBytesPerUnit) {
  Bytes bytes;
  String(GetParam().units).Save(bytes);
  EXPECT_EQ(Hex(bytes), Hex(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeTest,
    ::testing::Values(CodecCase{"Empty", u"", {}}, CodecCase{"Ascii", u"A|1", {0x41, 0x7C, 0x31}},
                      CodecCase{"Nul", std::u16string(1, u'\0'), {0x00}},
                      CodecCase{"EAcute", u"\u00E9", {0xC3, 0xA9}},
                      CodecCase{"LastTwoByte", u"\u07FF", {0xDF, 0xBF}},
                      CodecCase{"FirstThreeByte", u"\u0800", {0xE0, 0xA0, 0x80}},
                      CodecCase{"Euro", u"\u20AC", {0xE2, 0x82, 0xAC}},
                      CodecCase{"LastUnit", u"\uFFFF", {0xEF, 0xBF, 0xBF}},
                      // A surrogate pair is two units, each written on its own.
                      CodecCase{"SurrogatePair", u"\U0001F600", {0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}}),
    [](const auto& info) { return info.param.name; });

class DecodeTest : public ::testing::TestWithParam<CodecCase> {};

// The cases expect a UTF-16 mark (FF FE or FE FF) to pick UTF-16. Otherwise an optional EF BB BF
// is dropped, and the rest reads as UTF-8 only if all of it is well formed. A single fault
// anywhere, even at the end as in Latin1LateFault, turns every byte into one Latin-1 unit.
TEST_P(DecodeTest, ReadsTheUnits) {
  const Bytes& bytes = GetParam().bytes;
  EXPECT_EQ(String::Load(bytes.data(), static_cast<int>(bytes.size())).Units(), GetParam().units);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTest,
    ::testing::Values(CodecCase{"Empty", u"", {}}, CodecCase{"Utf8", u"\u00E9", {0xC3, 0xA9}},
                      CodecCase{"Utf8Euro", u"a\u20AC", {0x61, 0xE2, 0x82, 0xAC}},
                      CodecCase{"Utf8Mark", u"\u00E9", {0xEF, 0xBB, 0xBF, 0xC3, 0xA9}},
                      CodecCase{"OnlyUtf8Mark", u"", {0xEF, 0xBB, 0xBF}},
                      // Overlong forms decode as they stand.
                      CodecCase{"Overlong", std::u16string(1, u'\0'), {0xC0, 0x80}},
                      CodecCase{"Surrogates", u"\U0001F600", {0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}},
                      // Not UTF-8: every byte is one Latin-1 unit.
                      CodecCase{"Latin1", u"\u00E9\u0041", {0xE9, 0x41}},
                      CodecCase{"Latin1AfterMark", u"\u00E9", {0xEF, 0xBB, 0xBF, 0xE9}},
                      CodecCase{"Latin1LateFault", u"\u00C3\u00A9x\u00FF", {0xC3, 0xA9, 0x78, 0xFF}},
                      CodecCase{"LoneContinuation", u"\u0080", {0x80}},
                      CodecCase{"BadContinuation", u"\u00C3\u0041", {0xC3, 0x41}},
                      CodecCase{"CutTwoByte", u"A\u00C3", {0x41, 0xC3}},
                      CodecCase{"CutThreeByte", u"\u00E2\u0082", {0xE2, 0x82}},
                      CodecCase{"FourByteLead", u"\u00F0\u009F\u0098\u0080", {0xF0, 0x9F, 0x98, 0x80}},
                      CodecCase{"HalfUtf8Mark", u"\u00EF\u00BB", {0xEF, 0xBB}},
                      CodecCase{"LoneFE", u"\u00FE", {0xFE}},
                      // UTF-16 after its mark; an odd last byte is ignored.
                      CodecCase{"Utf16Le", u"A", {0xFF, 0xFE, 0x41, 0x00, 0x42}},
                      CodecCase{"Utf16LeEuro", u"\u20ACz", {0xFF, 0xFE, 0xAC, 0x20, 0x7A, 0x00}},
                      CodecCase{"Utf16Be", u"A\u20AC", {0xFE, 0xFF, 0x00, 0x41, 0x20, 0xAC}},
                      CodecCase{"Utf16BeOdd", u"", {0xFE, 0xFF, 0x00}},
                      CodecCase{"OnlyUtf16Mark", u"", {0xFF, 0xFE}}),
    [](const auto& info) { return info.param.name; });

TEST(TextCodecTest, EveryUnitReadsBackAsWritten) {
  // Every unit, after a plain letter: a text that began with U+FEFF would
  // lose it, read as a UTF-8 byte-order mark.
  std::u16string all = u"A";
  // The counter is unsigned rather than char16_t so that it can pass 0xFFFF and end the loop. A
  // char16_t counter would wrap to 0 and never stop.
  for (unsigned u = 0; u <= 0xFFFF; ++u) all.push_back(static_cast<char16_t>(u));
  Bytes bytes;
  String(all).Save(bytes);
  EXPECT_EQ(String::Load(bytes.data(), static_cast<int>(bytes.size())).Units(), all);
}

TEST(TextCodecTest, SaveToFileIsFalseWhenTheBytesDoNotFit) {
  // On Linux every write to /dev/full fails for lack of space.
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  // Unbuffered, so the failure shows inside Save's own write rather than at a later flush or
  // fclose.
  std::setvbuf(full, nullptr, _IONBF, 0);
  EXPECT_FALSE(String("0|1|").Save(full));
  EXPECT_TRUE(String().Save(full)) << "an empty text writes nothing, so nothing fails";
  std::fclose(full);
}

TEST(TextCodecTest, LoadFromFileReadsPastTheFirstBlock) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::u16string text;
  // Every seventh unit, starting at index 0, is '|' and the rest are é, which saves as two bytes.
  // The file is therefore more than five read blocks long, and Load must loop over several reads.
  for (size_t i = 0; i < 3 * kFileReadBlock; ++i) text.push_back(i % 7 ? u'\u00E9' : u'|');
  ASSERT_TRUE(String(text).Save(file));
  std::rewind(file);
  EXPECT_EQ(String::Load(file).Units(), text);
  std::fclose(file);
}

TEST(ReadFileBytesTest, StopsSoonAfterTheLimit) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const Bytes content(10 * kFileReadBlock + 5, 'x');
  std::fwrite(content.data(), 1, content.size(), file);
  std::rewind(file);
  Bytes bytes;
  // With ten blocks and five bytes on file and a limit of two blocks, the read fails. It may
  // overshoot the limit by up to one block, so at most three blocks are kept.
  EXPECT_FALSE(ReadFileBytes(file, 2 * kFileReadBlock, bytes));
  EXPECT_LE(bytes.size(), 3 * kFileReadBlock);
  // The first read left the position mid-file. After the rewind, the second call's result must
  // equal the content alone, so it may not keep the earlier partial bytes.
  std::rewind(file);
  EXPECT_TRUE(ReadFileBytes(file, content.size(), bytes));
  EXPECT_EQ(bytes, content);
  std::fclose(file);
}

}  // namespace
