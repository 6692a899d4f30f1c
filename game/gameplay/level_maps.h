// The 18 level maps, packed as the game holds them.
//
// Slots 0..15 are maps 0..15 (map 0 also serves level number 16), slot 16 is
// the map without keys or door (numbers 17..62, the end of a story game), and
// slot 17 the special map with the hero's start cell (any other number).
// Every map unpacks to 1024 characters; the readable sources are in
// game/gameplay/maps/ and tools/levelcheck checks them.
#pragma once

constexpr int kLevelMapSlots = 18;
constexpr int kKeylessMapSlot = 16;
constexpr int kSpecialMapSlot = 17;

// The slot of the map a level number asks for.
int LevelMapSlot(int number);

// The packed text of a slot, or nullptr for a slot outside 0..17.
const char* LevelMapPacked(int slot);
