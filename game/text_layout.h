// Where each glyph of a line of bitmap text goes.
//
// The font is one image of 128 cells: a character with code 33..159 is cell
// code - 32 (cells 96..127 are the button icons). Text is laid out from a
// leading space, so with left alignment the first character sits one advance
// right of the anchor. Letters narrower or wider than the font's advance get
// a fixed adjustment; two characters, a backslash and "n", break the line;
// code 172 followed by a letter embeds a button icon (the second icon row
// when the game was started from the keyboard).
//
// This unit only computes positions and extents; c_MyApp::p_Text queues the
// glyphs.
#pragma once

#include "native/runtime/string.h"

namespace text_layout {

constexpr char16_t kIconMark = 172;  // the next character picks a button icon
constexpr int kFirstDrawnCell = 1;   // cell 0 is the space
constexpr int kLastCell = 127;
constexpr int kKeyboardIconRow = 16; // cells from the mouse/pad icons to the keyboard ones

struct TextStyle {
  int advance = 7;          // virtual units per character before scaling
  int line_height = 10;
  float scale_x = 1.0f;     // the advance uses this on both axes
  float scale_y = 1.0f;     // line breaks and vertical alignment use this
  float angle = 0.0f;       // degrees, as given to p_SetRot
  bool keyboard_icons = false;
};

struct Glyph {
  int cell = 0;
  float x = 0.0f;
  float y = 0.0f;
};

// The alignment width: from the centre of the leading space to the centre of
// the last character, truncated to whole units after every character. A line
// break counts as two characters and an icon as two units more than the
// advance, as the alignment has always measured them.
int MeasureText(const String& text, int advance, float scale_x);

// A rectangle in virtual units; right and bottom are its far edges.
struct InkBox {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};

// What the glyphs of one unrotated text cover with their drop shadows, laid
// out as TextLayout lays them: every letter the advance it fills, every line
// from its capitals' top to the shadow under its descenders, an icon its
// whole cell. A text with nothing to draw covers nothing at (x, y).
InkBox MeasureInk(const String& text, float x, float y, float align_x, float align_y, const TextStyle& style);

// Walks the drawn glyphs of one text in order.
class TextLayout {
 public:
  // align_x: 0 the leading space's centre on x, 1 centred, 2 the last
  // character's centre on x. align_y: 0 hangs below y, 1 centred, 2 above.
  TextLayout(const String& text, float x, float y, float align_x, float align_y, const TextStyle& style);

  // The next glyph to draw; false when the text is done.
  bool Next(Glyph* glyph);

 private:
  char16_t UnitAt(int index) const;  // index 0 is the leading space

  String text_;
  int length_;  // with the leading space
  TextStyle style_;
  float cos_;
  float sin_;
  float line_x_;
  float line_y_;
  float x_;
  float y_;
  int line_ = 0;
  int index_ = 0;
};

}  // namespace text_layout
