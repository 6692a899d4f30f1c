// Where the glyphs of a bitmap text go: alignment, letter spacing, line
// breaks, icons and the ends of a text, with the game font's metrics
// (advance 7, line height 10).
#include "game/text_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace text_layout;

std::vector<Glyph> LayOut(const std::u16string& text, float x, float y, float fc, float fcy,
                          TextStyle style = TextStyle{}) {
  std::vector<Glyph> glyphs;
  TextLayout layout(String(text), x, y, fc, fcy, style);
  for (Glyph g; layout.Next(&g);) glyphs.push_back(g);
  return glyphs;
}

struct Expected {
  int cell;
  float x, y;
};

void ExpectGlyphs(const std::vector<Glyph>& got, const std::vector<Expected>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].cell, want[i].cell) << "glyph " << i;
    // Rotation by 0 or 180 degrees goes through sin and cos, which leave
    // traces far below a pixel.
    EXPECT_NEAR(got[i].x, want[i].x, 1e-4) << "glyph " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-4) << "glyph " << i;
  }
}

constexpr char16_t kIcon = kIconMark;

struct LayoutCase {
  const char* name;
  std::u16string text;
  float x, y, fc, fcy;
  std::vector<Expected> glyphs;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

const LayoutCase kCases[] = {
    {"LeftAligned", u"Hi", 100, 50, 0, 1, {{40, 107, 50}, {73, 114, 50}}},
    // Measured 7 + 7: the leading space and H; the last letter is not measured.
    {"Centred", u"Hi", 100, 50, 1, 1, {{40, 100, 50}, {73, 107, 50}}},
    {"RightAligned", u"Hi", 100, 50, 2, 1, {{40, 93, 50}, {73, 100, 50}}},
    {"HangsBelow", u"Hi", 100, 50, 0, 0, {{40, 107, 55}, {73, 114, 55}}},
    {"SitsAbove", u"Hi", 100, 50, 0, 2, {{40, 107, 45}, {73, 114, 45}}},
    {"LineBreak", u"AB\\nC", 0, 0, 0, 1, {{33, 7, 0}, {34, 14, 0}, {35, 7, 10}}},
    {"TwoLineBreaks", u"A\\n\\nB", 0, 0, 0, 1, {{33, 7, 0}, {34, 7, 20}}},
    {"NarrowAndWideLetters", u"millX", 0, 0, 0, 1, {{77, 7, 0}, {73, 16, 0}, {76, 20, 0}, {76, 24, 0}, {56, 28, 0}}},
    {"CapitalsAndOneStep", u"MWsX", 0, 0, 0, 1, {{45, 7, 0}, {55, 15, 0}, {83, 23, 0}, {56, 29, 0}}},
    {"IconFromPad", std::u16string{kIcon, u'K', u'H'}, 0, 0, 0, 1, {{97, 7, 0}, {40, 18, 0}}},
    {"WideIcons", std::u16string{kIcon, u'U', kIcon, u'O', u'H'}, 0, 0, 0, 1, {{100, 7, 0}, {101, 20, 0}, {40, 33, 0}}},
    {"OtherIconLetter", std::u16string{kIcon, u'x', u'H'}, 0, 0, 0, 1, {{120, 7, 0}, {40, 18, 0}}},
    // Measured with 2 for the icon, where the pen moves 4.
    {"CentredIcon", std::u16string{kIcon, u'K', u'H'}, 0, 0, 1, 1, {{97, -1, 0}, {40, 10, 0}}},
    {"IconCodesDirect", u"\u0080\u009F", 0, 0, 0, 1, {{96, 7, 0}, {127, 14, 0}}},
    // Controls, the space and codes past the font advance without a glyph;
    // code 0 neither draws nor advances.
    {"UndrawnCharacters", std::u16string{u'A', 0x1F, u' ', 0xA0, 0, u'B'}, 0, 0, 0, 1, {{33, 7, 0}, {34, 35, 0}}},
    {"Empty", u"", 10, 10, 1, 1, {}},
    // A text cut short after a backslash or an icon mark stops there.
    {"EndsInBackslash", u"A\\", 0, 0, 0, 1, {{33, 7, 0}, {60, 14, 0}}},
    {"EndsInIconMark", std::u16string{u'A', kIcon}, 0, 0, 0, 1, {{33, 7, 0}}},
    {"CentredEndsInIconMark", std::u16string{u'A', kIcon}, 0, 0, 1, 1, {{33, 0, 0}}},
};

class TextLayoutCase : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TextLayoutCase, PlacesGlyphs) {
  const LayoutCase& c = GetParam();
  ExpectGlyphs(LayOut(c.text, c.x, c.y, c.fc, c.fcy), c.glyphs);
}

INSTANTIATE_TEST_SUITE_P(GameFont, TextLayoutCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, KeyboardStartedGamesUseTheSecondIconRow) {
  TextStyle style;
  style.keyboard_icons = true;
  ExpectGlyphs(LayOut(std::u16string{kIcon, u'K', kIcon, u'D'}, 0, 0, 0, 1, style), {{113, 7, 0}, {124, 18, 0}});
  // Past the font's last cell an icon is not drawn but still moves the pen.
  ExpectGlyphs(LayOut(std::u16string{kIcon, u'z', u'H'}, 0, 0, 0, 1, style), {{40, 18, 0}});
}

TEST(TextLayout, ScaleStretchesAdvanceOnXAndLinesOnY) {
  TextStyle style;
  style.scale_x = 2.0f;
  style.scale_y = 3.0f;
  ExpectGlyphs(LayOut(u"AB\\nC", 0, 0, 0, 1, style), {{33, 14, 0}, {34, 28, 0}, {35, 14, 30}});
  ExpectGlyphs(LayOut(u"A", 0, 0, 0, 0, style), {{33, 14, 15}});
  // The measure truncates after every character: three steps of 7 x 1.5
  // come to 30, not 31.5.
  EXPECT_EQ(MeasureText(String("AAA"), 7, 1.5f), 30);
}

TEST(TextLayout, RotationTurnsTheLine) {
  TextStyle style;
  style.angle = 90.0f;  // the pen runs down the screen
  // A new line starts left of the first; its step in follows the unturned x axis.
  ExpectGlyphs(LayOut(u"AB\\nC", 0, 0, 0, 1, style), {{33, 0, 7}, {34, 0, 14}, {35, -10, 0}});
  // Centring and hanging follow the turned axes.
  ExpectGlyphs(LayOut(u"AB", 0, 0, 1, 0, style), {{33, -5, 0}, {34, -5, 7}});
}

TEST(TextLayout, MeasureSpansFromFirstCentreToLast) {
  EXPECT_EQ(MeasureText(String(""), 7, 1.0f), 0);
  EXPECT_EQ(MeasureText(String("H"), 7, 1.0f), 7);
  EXPECT_EQ(MeasureText(String("Hi"), 7, 1.0f), 14);
  EXPECT_EQ(MeasureText(String("iH"), 7, 1.0f), 11);
  // A line break counts as its two characters: backslash 7, n 6.
  EXPECT_EQ(MeasureText(String("A\\nB"), 7, 1.0f), 7 + 7 + 7 + 6);
  EXPECT_EQ(MeasureText(String(std::u16string{kIcon, u'U', u'H'}), 7, 1.0f), 7 + 9);
}

TEST(TextLayout, InkMeasureCoversEveryLineWithItsShadow) {
  // The pens go through sin and cos, as in ExpectGlyphs.
  auto expect_box = [](const InkBox& got, const InkBox& want) {
    EXPECT_NEAR(got.left, want.left, 1e-4);
    EXPECT_NEAR(got.top, want.top, 1e-4);
    EXPECT_NEAR(got.right, want.right, 1e-4);
    EXPECT_NEAR(got.bottom, want.bottom, 1e-4);
  };
  TextStyle style;
  style.scale_x = 2.0f;
  style.scale_y = 3.0f;
  // Pens H 14, i 28 on the first line, m 14, w 32 on the second, 30 lower:
  // from 7 units before H's pen to the end of w's 8 filled units, and from
  // 4 units over the first line to 6 under the second.
  expect_box(MeasureInk(String(u"Hi\\nmw"), 0, 0, 0, 1, style), {0, -12, 34, 48});
  // The narrow i ends the first line short of where H would: 3 filled units.
  expect_box(MeasureInk(String(u"Hi"), 0, 0, 0, 1, style), {0, -12, 20, 18});
  // An icon covers its whole 16-unit cell.
  expect_box(MeasureInk(String(std::u16string{kIcon, u'K'}), 0, 0, 0, 1, TextStyle{}), {-1, -8, 15, 8});
  expect_box(MeasureInk(String(u" "), 10, 20, 1, 1, TextStyle{}), {10, 20, 10, 20});
}

}  // namespace
