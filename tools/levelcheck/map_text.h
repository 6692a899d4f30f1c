// Level map texts for the level tools: the readable form maintainers edit,
// and the packed run-length form the game holds.
//
// Readable map file (game/gameplay/maps/*.txt): lines starting with '#' and a
// blank are comments (the first one names the level), then 24 rows of 32
// characters in the legend below. Rows 24..31 of the game's 1024-character map
// are never read and are stored empty.
//
// Packed form: groups of a count letter ('A'..'Z' 1..26, '['..'z' 21..52)
// and the character it repeats; any other character where a count letter is
// expected is skipped, so rows are separated by blanks.
#pragma once

#include <string>

#include "game/gameplay/level_maps.h"  // the map slots: kLevelMapSlots and the two special ones

namespace levels {

constexpr int kColumns = 32;
constexpr int kRows = 24;          // rows the game reads
constexpr int kMapLength = 1024;   // 32 x 32 characters

// Readable legend <-> map character. Returns 0 for a character outside it.
char MapCharFromLegend(char legend);
char LegendFromMapChar(char map);

// "map00.txt" .. "map15.txt", "keyless.txt", "special.txt".
std::string SourceFileName(int slot);

struct SourceMap {
  std::string title;     // first comment line, without "# "
  std::string unpacked;  // 1024 map characters
};

// Reads a readable map file; on failure returns false with a message.
bool ReadSourceMap(const std::string& path, SourceMap& map, std::string& error);

// The packed text of a 1024-character map: one group run per row, rows
// separated by a blank.
std::string PackMap(const std::string& unpacked);

// Unpacks as the game does. A text that ends on a count letter (which the
// game would read past) gives false.
bool UnpackMap(const std::string& packed, std::string& unpacked);

}  // namespace levels
