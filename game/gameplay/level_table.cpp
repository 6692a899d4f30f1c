// Level maps: the table that picks a packed map by number, the run-length
// unpacker, and the two tile questions every step asks of the grid.
//
// A packed map is a run of (count letter, value character) pairs: 'A'..'Z'
// count 1..26, codes 91..122 ('['..'`', 'a'..'z') count 21..52. Anything
// else where a count letter is due is a separator and is skipped, so the
// stored maps may put blanks between groups. Every stored map unpacks to
// 32 x 32 characters, of which rows 0..23 are played.
#include "game/gameplay/grid.h"
#include "game/gameplay/level_maps.h"
#include "game/myapp.h"

int LevelMapSlot(int number) {
  if (number == 0 || number == 16) return 0;  // one map serves both numbers
  if (number >= 1 && number <= 15) return number;
  if (number >= 17 && number <= 62) return kKeylessMapSlot;
  return kSpecialMapSlot;
}

String c_MyApp::p_GetLevDat(int fn) { return String(LevelMapPacked(LevelMapSlot(fn))); }

String c_MyApp::p_Quabrunch(const String& fIn) {
  // The unpacker keeps its working values in the shared scratch fields
  // (n position, c code, s count, m repeat counter, d and f flags); no
  // caller relies on them afterwards.
  std::u16string out;
  out.reserve(1024);
  n = 0;
  f = 0;
  do {
    c = fIn.At(n);
    s = c > 90 ? c - 70 : c - 64;
    d = (c >= 65 && c < 123) ? 0 : 1;
    if (d == 0) {
      n += 1;
      const char16_t value = fIn.At(n);
      for (m = 0; m < s; ++m) out.push_back(value);
    }
    n += 1;
    if (n >= fIn.Length()) f = 1;
  } while (f == 0);
  return String(std::move(out));
}

int c_MyApp::p_isFloor(int fa, int /*fb*/) {
  return (fa == kTileFloor || fa == kTileCrumble || fa == kTileWall || fa == kTileConveyorLeft ||
          fa == kTileConveyorRight)
             ? 1
             : 0;
}

int c_MyApp::p_isSolid(int fa, int /*fb*/) { return fa == kTileWall ? 1 : 0; }
