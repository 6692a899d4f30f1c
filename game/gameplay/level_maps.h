// The 18 stored level maps, packed (see level_table.cpp for the format).
#pragma once

// Slots 0..15: maps 0..15 (map 0 also serves number 16); slot 16: the map
// without keys (numbers 17..62); slot 17: the special map (any other number).
const char* LevelMapPacked(int slot);
