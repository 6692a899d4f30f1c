// Character-grid pixel art.
#include "pixelart.h"

#include <algorithm>

// Cells holding '.', ' ' or a character missing from the palette are skipped and leave the canvas
// untouched.
void drawGrid(Canvas& c, int x, int y, const Grid& grid, const Palette& pal, bool flipX) {
  int w = gridWidth(grid);
  for (size_t j = 0; j < grid.size(); ++j)
    for (size_t i = 0; i < grid[j].size(); ++i) {
      char ch = grid[j][i];
      if (ch == '.' || ch == ' ') continue;
      auto it = pal.find(ch);
      if (it == pal.end()) continue;
      // Mirroring is about the widest row, so ragged rows share one axis. With w = 5, column 0
      // lands at x + 4.
      int px = flipX ? x + w - 1 - int(i) : x + int(i);
      c.blend(px, y + int(j), it->second);
    }
}

int gridWidth(const Grid& grid) {
  size_t w = 0;
  for (const std::string& row : grid) w = std::max(w, row.size());
  return int(w);
}

// The grid starts with one empty row, so "" yields a single empty row and "ab|" yields "ab"
// followed by an empty row.
Grid splitRows(const char* rows) {
  Grid g(1);
  for (const char* p = rows; *p; ++p) {
    if (*p == '|')
      g.emplace_back();
    else
      g.back() += *p;
  }
  return g;
}

Grid recolour(Grid grid, char from, char to) {
  for (std::string& row : grid) std::replace(row.begin(), row.end(), from, to);
  return grid;
}
