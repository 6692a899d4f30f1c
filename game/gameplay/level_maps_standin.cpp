// Stand-in maps until the real ones arrive (level_maps.h/.cpp): one plain
// room for every slot (walls round the edge, a key, a door), no key and no
// door in the keyless slot, a start cell in the special one. Compiles to
// nothing once the real maps are there.
#if !__has_include("game/gameplay/level_maps.h")
const char* LevelMapPacked(int slot);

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

#endif
