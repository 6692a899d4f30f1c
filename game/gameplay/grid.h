// The level grid: 64 x 64 cell records of 10 ints in c_MyApp::Grid, of which
// columns 0..gw and rows 0..gh (31 and 23) are built from the level map; the
// rest stays 0, so row 24 reads as empty space under the bottom row.
//
// Enemies live inside their home cell's record rather than as objects; the
// slots below say which int means what for each kind of tile.
#pragma once

// Tile kinds (slot 0 of a cell record).
constexpr int kTileEmpty = 0;
constexpr int kTileFloor = 1;
constexpr int kTileCrumble = 2;
constexpr int kTileWall = 3;
constexpr int kTileFlyer = 4;    // patrols a row, crossing gaps
constexpr int kTileWalker = 5;   // patrols a row, turning at ledges
constexpr int kTileDropper = 6;  // patrols a column, falling and rising
constexpr int kTileKey = 10;
constexpr int kTileDoor = 11;
constexpr int kTileFloorHazard = 12;
constexpr int kTileConveyorLeft = 13;
constexpr int kTileConveyorRight = 14;
constexpr int kTileCeilingHazard = 15;

// Cell record slots.
constexpr int kCellKind = 0;
constexpr int kCellSpriteRow = 1;  // enemies
constexpr int kCellStrength = 2;   // crumbling floor
constexpr int kCellPhase = 2;      // enemies: animation phase 0..31
constexpr int kCellInk = 3;
constexpr int kCellOffset = 4;     // sixteenths of a cell from the home cell
constexpr int kCellSpeed = 5;
constexpr int kCellDirection = 6;
constexpr int kCellRange = 7;

constexpr int kCellInts = 10;
constexpr int kGridColumns = 64;
constexpr int kRowStride = kGridColumns * kCellInts;  // 640: the cell below
constexpr int kGridInts = kGridColumns * kGridColumns * kCellInts;  // 40960
constexpr int kCrumbleStrength = 30;
constexpr int kMapColumns = 32;  // a level map's row length

inline int CellIndex(int x, int y) { return (y * kGridColumns + x) * kCellInts; }
inline bool InGrid(int index) { return index >= 0 && index < kGridInts; }
