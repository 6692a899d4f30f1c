#include "game/text_layout.h"

#include <algorithm>
#include <cmath>

#include "game/letter_advance.h"

namespace text_layout {
namespace {

constexpr int kFirstCode = 32;              // the space, cell 0
constexpr int kIconCode = kIconMark - kFirstCode;
constexpr int kLineBreak = -kFirstCode;     // neither drawn nor advanced
constexpr float kDegreesToRadians = 0.017453292519943295f;
constexpr int kFirstIconCell = 96;          // the cells from here on are button icons

// Angles go through the single-precision degree factor, as every rotation in
// the game does, so rotated text lands where it always has.
float SinDeg(float degrees) { return static_cast<float>(std::sin(degrees * kDegreesToRadians)); }
float CosDeg(float degrees) { return static_cast<float>(std::cos(degrees * kDegreesToRadians)); }

// The letters with an adjusted advance take theirs; any other cell (an icon
// among them) keeps d.
int AdvanceAdjustment(int cell, int d) {
  const int adjustment = letter_advance::Adjustment(cell + kFirstCode);
  return adjustment != 0 ? adjustment : d;
}

// The button icon a letter after the icon mark stands for; any other
// character picks the cell numbered by its own code.
int IconCell(char16_t letter) {
  switch (letter) {
    case u'J': return 96;
    case u'K': return 97;
    case u'L': return 98;
    case u'I': return 99;
    case u'U': return 100;
    case u'O': return 101;
    case u'Q': return 102;
    case u'E': return 103;
    case u'F': return 104;
    case u'W': return 105;
    case u'S': return 106;
    case u'A': return 107;
    case u'D': return 108;
    default: return letter;
  }
}

}  // namespace

int MeasureText(const String& text, int advance, float scale_x) {
  // The leading space is measured and the last character is not: the
  // result spans from the first centre to the last.
  const int length = text.Length() + 1;
  int width = 0;
  for (int i = 0; i < length - 1; ++i) {
    const int c = (i == 0 ? u' ' : text.At(i - 1)) - kFirstCode;
    int d = 0;
    if (c == kIconCode) {
      ++i;  // the icon's letter is part of the icon
      d = 2;
    } else {
      d = AdvanceAdjustment(c, 0);
    }
    width = static_cast<int>(static_cast<float>(advance + d) * scale_x + static_cast<float>(width));
  }
  return width;
}

InkBox MeasureInk(const String& text, float x, float y, float align_x, float align_y, const TextStyle& style) {
  InkBox box{x, y, x, y};
  bool any = false;
  TextLayout layout(text, x, y, align_x, align_y, style);
  for (Glyph glyph; layout.Next(&glyph);) {
    InkBox ink;
    if (glyph.cell >= kFirstIconCell) {
      const float half = letter_advance::kGameFontCell / 2.0f;
      ink = {glyph.x - half * style.scale_x, glyph.y - half * style.scale_y, glyph.x + half * style.scale_x,
             glyph.y + half * style.scale_y};
    } else {
      // The font's own advance: the pictures are drawn for it.
      const int filled = letter_advance::kGameFontAdvance + letter_advance::Adjustment(glyph.cell + kFirstCode) - 1;
      ink.left = glyph.x - static_cast<float>(letter_advance::kInkLead) * style.scale_x;
      ink.right = ink.left + static_cast<float>(filled) * style.scale_x;
      ink.top = glyph.y - static_cast<float>(letter_advance::kInkAbove) * style.scale_y;
      ink.bottom = glyph.y + static_cast<float>(letter_advance::kInkBelow) * style.scale_y;
    }
    box = any ? InkBox{std::min(box.left, ink.left), std::min(box.top, ink.top), std::max(box.right, ink.right),
                       std::max(box.bottom, ink.bottom)}
              : ink;
    any = true;
  }
  return box;
}

TextLayout::TextLayout(const String& text, float x, float y, float align_x, float align_y, const TextStyle& style)
    : text_(text), length_(text.Length() + 1), style_(style) {
  const float r = style.angle;
  cos_ = CosDeg(r);
  sin_ = SinDeg(r);
  const int width = MeasureText(text, style.advance, style.scale_x);
  const float w = static_cast<float>(width);
  const float line = static_cast<float>(style.line_height);
  const float rows = align_y - 1.0f;
  // Along the text's direction by the measured width, then across it by
  // half a line per step of vertical alignment.
  x = x + SinDeg(r - 90.0f) * w * align_x / 2.0f;
  y = y - CosDeg(r - 90.0f) * w * align_x / 2.0f;
  x = x + sin_ * line * style.scale_y * rows / 2.0f;
  y = y - cos_ * line * style.scale_y * rows / 2.0f;
  line_x_ = x_ = x;
  line_y_ = y_ = y;
}

char16_t TextLayout::UnitAt(int index) const { return index == 0 ? u' ' : text_.At(index - 1); }

bool TextLayout::Next(Glyph* glyph) {
  while (index_ < length_) {
    int i = index_;
    int c = UnitAt(i) - kFirstCode;
    int d = 0;
    if (c == kIconCode) {
      // A mark with no letter after it has no icon to show.
      if (i + 1 >= length_) break;
      ++i;
      const char16_t letter = UnitAt(i);
      d = (letter == u'U' || letter == u'O') ? 6 : 4;
      c = IconCell(letter);
      if (style_.keyboard_icons) c += kKeyboardIconRow;
    }
    d = AdvanceAdjustment(c, d);
    // A backslash with nothing after it is just a backslash.
    if (UnitAt(i) == u'\\' && i + 1 < length_ && UnitAt(i + 1) == u'n') {
      ++i;
      c = kLineBreak;
      ++line_;
      // Down one line from the line start, then one advance in, as after
      // the leading space.
      const float r = style_.angle;
      const float line = static_cast<float>(style_.line_height);
      const float k = static_cast<float>(line_);
      x_ = line_x_ + SinDeg(180.0f + r) * line * style_.scale_y * k +
           cos_ * static_cast<float>(style_.advance) * style_.scale_x;
      y_ = line_y_ - CosDeg(180.0f + r) * line * style_.scale_y * k;
    }
    index_ = i + 1;

    const bool drawn = c >= kFirstDrawnCell && c <= kLastCell;
    if (drawn) *glyph = Glyph{c, x_, y_};
    if (c > kLineBreak) {
      const float step = static_cast<float>(style_.advance + d);
      x_ = x_ + cos_ * step * style_.scale_x;
      y_ = y_ + sin_ * step * style_.scale_x;
    }
    if (drawn) return true;
  }
  index_ = length_;
  return false;
}

}  // namespace text_layout
