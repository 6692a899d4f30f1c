// levelpack: packs the readable level maps into the source file the game
// builds, game/gameplay/level_maps.cpp.
//
// usage: levelpack MAP_DIR OUTPUT_CPP
//
// MAP_DIR holds map00.txt .. map15.txt, keyless.txt and special.txt (see
// map_text.h for their legend). Edit those, run this, then run levelcheck.
#include <cstdio>
#include <fstream>
#include <string>

#include "map_text.h"

namespace {

// Builds the comment line above a map's strings: slot 3 with an empty title gives "// map 3", and
// the keyless slot titled T gives "// keyless map (numbers 17..62): T".
std::string SlotComment(int slot, const std::string& title) {
  std::string what = slot == kKeylessMapSlot   ? "keyless map (numbers 17..62)"
                     : slot == kSpecialMapSlot ? "special map (any other number)"
                                               : "map " + std::to_string(slot);
  return "// " + what + (title.empty() ? "" : ": " + title);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: levelpack MAP_DIR OUTPUT_CPP\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::string out =
      "// The level maps as the game holds them, packed: a count letter and the\n"
      "// character it repeats ('A'..'Z' 1..26, 'a'..'z' 27..52), one row per\n"
      "// line, blanks between rows. Written by tools/levelcheck/levelpack from\n"
      "// game/gameplay/maps/*.txt: edit those and run levelpack, not this file.\n"
      "#include \"game/gameplay/level_maps.h\"\n\n"
      "namespace {\n\n"
      "const char* const kPackedMaps[] = {\n";
  for (int slot = 0; slot < kLevelMapSlots; ++slot) {
    levels::SourceMap map;
    std::string error;
    // The whole output is built in memory, and OUTPUT_CPP is opened only after every map has been
    // read, so an unreadable or malformed map file stops the run before the output is touched.
    if (!levels::ReadSourceMap(dir + "/" + levels::SourceFileName(slot), map, error)) {
      std::fprintf(stderr, "levelpack: %s\n", error.c_str());
      return 1;
    }
    out += "    " + SlotComment(slot, map.title) + "\n";
    const std::string packed = levels::PackMap(map.unpacked);
    size_t from = 0;
    // Splits the packed text after each blank, so each row becomes its own string literal line
    // with its trailing blank kept; the compiler joins adjacent literals back into one string.
    while (from < packed.size()) {
      size_t to = packed.find(' ', from);
      to = to == std::string::npos ? packed.size() : to + 1;
      out += "    \"" + packed.substr(from, to - from) + "\"\n";
      from = to;
    }
    // Swaps the newline after the map's last literal for the comma that ends its array entry.
    out.back() = ',';
    out += "\n";
  }
  out +=
      "};\n\n"
      "}  // namespace\n\n"
      "const char* LevelMapPacked(int slot) {\n"
      "  if (slot < 0 || slot >= kLevelMapSlots) return nullptr;\n"
      "  return kPackedMaps[slot];\n"
      "}\n";
  // Binary mode writes the newlines unchanged; the stream check after writing catches both a
  // failed open and a failed write.
  std::ofstream file(argv[2], std::ios::binary);
  file << out;
  if (!file) {
    std::fprintf(stderr, "levelpack: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
