/*
 * Converts level maps between the readable legend files, the 1024-character map string and the
 * packed run-length text the game holds. ReadSourceMap turns a file into the map string through
 * kLegend, PackMap compresses that string with CountLetter, and UnpackMap reverses it;
 * LegendFromMapChar maps back for display.
 */
#include "map_text.h"

#include <cstdio>
#include <fstream>

namespace levels {
namespace {

struct LegendEntry {
  char legend;
  char map;
};

// '.' empty, '=' floor, '~' crumbling floor, '#' wall, 'H' enemy moving
// horizontally, 'V' enemy moving vertically, 'k' key, 'D' door, '^' hazard
// standing on a floor, 'v' hazard hanging from a ceiling, '<' and '>'
// conveyors, 'S' the hero's start.
constexpr LegendEntry kLegend[] = {
    {'.', '0'}, {'=', '1'}, {'~', '2'}, {'#', '3'}, {'H', '4'}, {'V', '6'}, {'k', 'A'},
    {'D', 'B'}, {'^', 'C'}, {'<', 'D'}, {'>', 'E'}, {'v', 'F'}, {'S', 'S'},
};

// A longer run is split, since 'z' is the highest count letter: 256 empty cells pack as four "z0"
// groups and then "v0" for the last 48.
constexpr int kLongestRun = 52;

// Only meaningful for 1..52: 1 gives 'A', 26 'Z', 27 'a', 32 'f'.
char CountLetter(int count) {
  return count <= 26 ? static_cast<char>('A' + count - 1) : static_cast<char>('a' + count - 27);
}

}  // namespace

char MapCharFromLegend(char legend) {
  for (const LegendEntry& e : kLegend)
    if (e.legend == legend) return e.map;
  return 0;
}

char LegendFromMapChar(char map) {
  for (const LegendEntry& e : kLegend)
    if (e.map == map) return e.legend;
  return '?';
}

std::string SourceFileName(int slot) {
  if (slot == kKeylessMapSlot) return "keyless.txt";
  if (slot == kSpecialMapSlot) return "special.txt";
  char name[16];
  std::snprintf(name, sizeof name, "map%02d.txt", slot);
  return name;
}

bool ReadSourceMap(const std::string& path, SourceMap& map, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  map.title.clear();
  map.unpacked.clear();
  std::string line;
  int lineNumber = 0;
  int rows = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A '#' followed by another character is a row of walls, so only a blank line, a lone '#' or
    // "# " makes a comment; the title is the first comment longer than two characters before any
    // row.
    if (line.empty() || (line[0] == '#' && (line.size() == 1 || line[1] == ' '))) {
      if (map.title.empty() && line.size() > 2 && rows == 0) map.title = line.substr(2);
      continue;
    }
    const std::string where = path + ":" + std::to_string(lineNumber) + ": ";
    if (rows == kRows) {
      error = where + "more than 24 rows";
      return false;
    }
    if (static_cast<int>(line.size()) != kColumns) {
      error = where + "a row has 32 characters, this one " + std::to_string(line.size());
      return false;
    }
    for (char c : line) {
      const char m = MapCharFromLegend(c);
      if (m == 0) {
        error = where + "'" + std::string(1, c) + "' is not in the legend";
        return false;
      }
      map.unpacked += m;
    }
    ++rows;
  }
  if (rows != kRows) {
    error = path + ": " + std::to_string(rows) + " rows, the map has 24";
    return false;
  }
  map.unpacked.append(kMapLength - map.unpacked.size(), '0');
  return true;
}

std::string PackMap(const std::string& unpacked) {
  std::string packed;
  auto packRun = [&](size_t from, size_t to) {
    size_t i = from;
    while (i < to) {
      size_t run = 1;
      while (i + run < to && unpacked[i + run] == unpacked[i] && run < kLongestRun) ++run;
      packed += CountLetter(static_cast<int>(run));
      packed += unpacked[i];
      i += run;
    }
  };
  // Each row is packed on its own and ended with a blank, so no run crosses rows; the unread rows
  // 24..31 go in one last group run with no blank after it.
  for (int y = 0; y < kRows; ++y) {
    packRun(static_cast<size_t>(y) * kColumns, static_cast<size_t>(y + 1) * kColumns);
    packed += ' ';
  }
  packRun(static_cast<size_t>(kRows) * kColumns, unpacked.size());
  return packed;
}

bool UnpackMap(const std::string& packed, std::string& unpacked) {
  unpacked.clear();
  size_t n = 0;
  while (n < packed.size()) {
    const int c = static_cast<unsigned char>(packed[n]);
    // Bytes 'A' (65) to 'z' (122) are count letters, 'a' giving 27 and 'z' 52; any other byte is
    // skipped, which is how the blanks between rows are passed over.
    if (c >= 65 && c < 123) {
      const int count = c > 90 ? c - 70 : c - 64;
      ++n;
      if (n >= packed.size()) return false;
      unpacked.append(static_cast<size_t>(count), packed[n]);
    }
    ++n;
  }
  return true;
}

}  // namespace levels
