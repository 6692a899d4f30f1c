// The two bitmap fonts.
//
// fonts/shadow_editundo: the game's text font, 16 x 16 cells, sixteen to a
// row, white with a one-pixel dark drop shadow (the game tints it). The
// character with code c sits in frame c - 32, its capitals on rows 4..10 of
// the cell and descenders below, placed by the cell's middle (where the
// game's mid handle puts the pen) to fill the advance the game gives it, so
// that the letters of a word stand one column apart. Frames 96..108 are
// controller-button icons for the letters J K L I U O Q E F W S A D (U and
// O wide, like shoulder buttons), frames 112..124 keyboard keys for the same
// letters.
//
// tarn_font.png: the framework's default font, one row of 96 cells of
// 10 x 16 pixels for codes 32..127. The first and last column of each cell
// stay empty because the loader cuts them off (8 x 16 drawn per glyph).
#include <string>

#include "art.h"
#include "game/letter_advance.h"
#include "glyphs.h"

namespace {

constexpr int kPen = letter_advance::kGameFontCell / 2;        // where the game's mid handle puts the pen
constexpr int kGlyphTop = kPen - letter_advance::kInkAbove;   // row of the capitals' top
constexpr int kBoxLeft = letter_advance::kInkLead;            // columns from a glyph's box to its pen
// The shadow's row under the lowest glyph row is where the game's ink
// measure ends a line.
static_assert(kGlyphTop + kGlyphRows + 1 == kPen + letter_advance::kInkBelow);
const char kIconLetters[] = "JKLIUOQEFWSAD";
const Rgba kInk = grey(255), kShadow = rgb(0, 0, 0, 200), kKeyDark = grey(40);

void pixelGrid(Painter& p, int x, int y, const Grid& g, Rgba col) {
  for (size_t j = 0; j < g.size(); ++j)
    for (size_t i = 0; i < g[j].size(); ++i)
      if (g[j][i] == '#') p.pixel(x + int(i), y + int(j), col);
}

// The game's text puts a glyph's cell centre on the pen and moves the pen on
// by the letter's advance. Each glyph with its shadow gets the advance less
// one clear column, starting kBoxLeft columns before the pen, so the gap to
// the next letter is the same whatever the two letters are. Seven columns
// before the pen is where the text's alignments want the letters: a text
// starts on its anchor, a centred one is centred on it to a unit (the
// measure runs from the leading space's pen to the last letter's), and the
// HUD's " AIR" ends a unit short of the air bar that starts on the R's pen.
// A glyph narrower than its box sits in the middle of it (an odd spare
// column to its left).
void glyph(Painter& p, int code) {
  const Grid& g = textGlyph(code);
  const int box = letter_advance::kGameFontAdvance + letter_advance::Adjustment(code) - 1;
  const int x = kPen - kBoxLeft + (box - gridWidth(g)) / 2;
  pixelGrid(p, x + 1, kGlyphTop + 1, g, kShadow);
  pixelGrid(p, x, kGlyphTop, g, kInk);
}

// A button icon: a disc (pad button) or a key cap, the letter in dark.
void icon(Painter& p, char letter, bool keyboard) {
  bool wide = letter == 'U' || letter == 'O';
  float w = wide ? 14.0f : 11.0f, h = wide ? 9.0f : 11.0f;
  float x = 8 - w / 2, y = 8 - h / 2;
  Shape shape = keyboard ? box(x, y, w, h, 2.0f) : wide ? box(x, y, w, h, 4.5f) : circle(8, 8, 5.5f);
  p.fill(moved(shape, 1, 1), kShadow);
  p.fill(shape, grey(200));
  // A lighter face inset at the top gives keys and buttons some depth.
  p.fill(keyboard ? box(x + 1, y + 0.5f, w - 2, h - 2.5f, 1.5f) : grow(moved(shape, 0, -0.7f), -1.0f), kInk);
  const Grid& g = miniGlyph(letter);
  pixelGrid(p, 7, keyboard ? 5 : 6, g, kKeyDark);
}

}  // namespace

Sheet makeGameFont() {
  return drawnSheet({"fonts/shadow_editundo", 16, 16, 128, 16, Colouring::Tinted}, [](Painter& p, int i) {
    if (i >= 1 && i <= 95) glyph(p, i + 32);
    if (i >= 96 && i <= 108) icon(p, kIconLetters[i - 96], false);
    if (i >= 112 && i <= 124) icon(p, kIconLetters[i - 112], true);
  });
}

Canvas makeDefaultFont() {
  constexpr int kCellW = 10, kCellH = 16;
  Canvas strip(96 * kCellW, kCellH);
  Palette pal{{'#', kInk}};
  for (int i = 1; i < 96; ++i) {
    const Grid& g = textGlyph(32 + i);
    drawGrid(strip, i * kCellW + 1 + (8 - gridWidth(g)) / 2, 3, g, pal);
  }
  return strip;
}
