// How far the pen moves past each character of the game font: the font's
// advance, plus an adjustment for the letters drawn narrower or wider than
// the rest. The text layout moves the pen by it, and the font's glyphs are
// drawn to fill it, so both read it here; so is where the glyphs lie about
// their pen, which the text layout's ink measure needs.
#pragma once

namespace letter_advance {

constexpr int kGameFontAdvance = 7;  // units per character before scaling
constexpr int kGameFontCell = 16;    // units square; the mid handle puts the pen on its centre

// Units about the pen before scaling. A letter with its drop shadow fills
// its advance less one clear column, starting kInkLead before the pen; its
// rows run from the capitals' top, kInkAbove over the pen, to the shadow
// under the descenders, kInkBelow under it. The button icons are wider and
// may fill their cell.
constexpr int kInkLead = 7;
constexpr int kInkAbove = 4;
constexpr int kInkBelow = 6;

// The adjustment for a character code; 0 for the characters drawn on the
// plain advance (no adjusted letter has 0).
constexpr int Adjustment(int code) {
  switch (code) {
    case 'm': case 'w': return 2;
    case 'M': case 'W': return 1;
    case 'f': case 'i': case 'l': return -3;
    case 's': case 'j': case 'k': case 'r': case 't': case 'n': case 'z': return -1;
    default: return 0;
  }
}

}  // namespace letter_advance
