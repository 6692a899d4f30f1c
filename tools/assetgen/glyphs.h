// The game's letter shapes: a text font with capitals seven pixels tall and
// two-pixel descenders (nine rows in all), and a tiny three-by-five font for
// the letters printed on button icons and for labels.
#pragma once

#include <string>

#include "canvas.h"
#include "pixelart.h"

constexpr int kGlyphRows = 9;      // rows 0..6 above the baseline, 7..8 descenders
constexpr int kGlyphBaseline = 7;  // first row below the letters' feet

// Rows of the glyph for an ASCII code 32..127 (others give the blank glyph).
const Grid& textGlyph(int code);
// Rows of the small glyph for A..Z and 0..9 (others give an empty grid).
const Grid& miniGlyph(char c);

// Draws text with the text font, top of the capitals at y; returns the width.
int drawText(Canvas& c, int x, int y, const std::string& text, Rgba colour);
int textWidth(const std::string& text);
