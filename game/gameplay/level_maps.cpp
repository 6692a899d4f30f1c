// Stand-in maps until the real ones arrive: one plain room for every slot
// (walls round the edge, a key, a door), no key and no door in the keyless
// slot, a start cell in the special one.
#include "game/gameplay/level_maps.h"

namespace {

const char* const kRoom =
    "g3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 "
    "B3 d0 B3 J0 BB R0 B3 J0 BB F0 AA K0 B3 d0 g3 z0 z0 z0 z0 v0";
const char* const kKeyless =
    "g3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 "
    "B3 d0 B3 d0 B3 d0 B3 d0 g3 z0 z0 z0 z0 v0";
const char* const kSpecial =
    "g3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 B3 d0 "
    "B3 d0 B3 J0 BB R0 B3 J0 BB F0 AA K0 B3 C0 AS Z0 g3 z0 z0 z0 z0 v0";

}  // namespace

const char* LevelMapPacked(int slot) {
  if (slot == 16) return kKeyless;
  if (slot == 17) return kSpecial;
  return kRoom;
}
