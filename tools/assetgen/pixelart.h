// Pixel art written as text: each string is one row, each character one
// pixel, looked up in a palette ('.' and ' ' are transparent).
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "canvas.h"

using Palette = std::map<char, Rgba>;
using Grid = std::vector<std::string>;

// Draws grid with its top-left at (x, y); flipX mirrors it within its width.
void drawGrid(Canvas& c, int x, int y, const Grid& grid, const Palette& pal, bool flipX = false);
int gridWidth(const Grid& grid);
// Splits "ab|cd|ef" into rows, the compact form used for glyphs.
Grid splitRows(const char* rows);
// Replaces one palette character by another (recolours a part of a design).
Grid recolour(Grid grid, char from, char to);
