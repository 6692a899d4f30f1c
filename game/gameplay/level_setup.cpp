// Level set-up: the seeded choice of map, colours, tiles, title and air
// (p_GetLevel), and the grid build that the next gameplay frame runs.
//
// Both steps reseed the shared generator with GameType x 3717 + Level and
// then draw in a fixed order, so a game type and level number always give
// the same level, enemies included. Changing the order or number of draws
// changes every level.
#include <algorithm>
#include <cmath>

#include "game/gameplay/frame_steps.h"
#include "game/gameplay/grid.h"
#include "game/myapp.h"
#include "modules/marmox/random.h"

namespace {

constexpr int kSeedPerGameType = 3717;
constexpr int kWarmUpDraws = 10;
constexpr int kSpecialMap = 64;  // any number past the table: the start-cell map
constexpr int kCentralCavernLevel = 9;

const char* const kEndlessTitles[15] = {
    "Endlessly Collecting", "Endless Nights",     "Endless Days",      "Endless Summer",
    "Endless Endeavour",    "Endless Ending",     "Endless....",       "Endless Winter",
    "Endless Beginnings",   "Endlessly Started",  "Endless Adventure", "Endlessly Waiting",
    "Endless Space",        "Endless Love",       "Endless War",
};

const char* const kSurvivorTitles[15] = {
    "Mua-ha-haaa",          "Born Survivor",        "Eye of the Tiger",
    "Survival of the Fittest", "Strong to the Finish", "Beat 'em to Win 'em",
    "Hoppin' and Leapin'",  "Limited Air",          "This game isn't fair",
    "One more to go",       "I lied..",             "Keep going",
    "You're near the end",  "But only if you die..", "..this mode is endless, too!",
};

const char* const kStoryTitles[18] = {
    nullptr,
    "Obbin's Adventure Begins",
    "The Ladder of Hopelessness",
    "Battlements of Olde",
    "Stairway to Hell",
    "The Highjump",
    "Last Drop",
    "Collection Day",
    "Leaping Lizards",
    "Scrambled Mess",
    "The Wall of Destiny",
    "Leaping the Pyramid",
    "Too close for comfort",
    "Treetop Adventure",
    "The Twin Towers",
    "Atop the Statue",
    "The End is Nigh",
    "Congratulations!",
};

// The endless and survivor titles repeat every 15 levels, a negative level
// number included.
int TitleIndex(int level) { return (level % 15 + 15) % 15; }

void WarmUp(c_MyApp& app, int seed) {
  bb_random_Seed = seed;
  for (int i = 0; i < kWarmUpDraws; ++i) app.p_Rand(1, 10);
}

}  // namespace

int c_MyApp::p_Rand(float fa, float fb) {
  const float top = fb + 0.99f;
  return static_cast<int>(std::floor(bb_random_Rnd2(fa, top)));
}

int c_MyApp::p_GetLevel(int fn) {
  fn += GameType * kSeedPerGameType;
  WarmUp(*this, fn);
  LevInk = p_Rand(1, 7);
  LevFloor = p_Rand(0, 47);
  if (LevFloor == 2 || LevFloor == 45) LevFloor = 1;  // those frames are not floors
  LevKey = p_Rand(0, 2);
  LevKill = p_Rand(0, 2);
  LevDoor = p_Rand(0, 7);
  LevImg = p_Rand(1, static_cast<float>(bb_QLV_MaxLevs));
  if (GameType == 2) LevImg = Level;

  LevName = "This is Something...";
  if (GameType == 1) {
    LevName = kEndlessTitles[TitleIndex(Level)];
    if (Level == kCentralCavernLevel) {
      LevName = "Central Cavern";
      LevImg = kSpecialMap;
      LevInk = 1;
      LevFloor = 0;
    }
  } else if (GameType == 3) {
    LevName = kSurvivorTitles[TitleIndex(Level)];
  } else if (GameType == 2) {
    if (Level >= 1 && Level <= 17) LevName = kStoryTitles[Level];
  }
  LevName = String("(") + String::FromInt(Level) + ") " + LevName;

  LevDat = p_Quabrunch(p_GetLevDat(LevImg));
  LevelLoading = 1;
  GameStage = 1;
  if (GameType == 2) {
    Air = std::max(3600 - 15 * Level, 2400);
  } else if (GameType == 3) {
    Air = std::max(3200 - 25 * Level, 2000);
  } else {
    Air = std::max(4200 - 15 * Level, 2800);
  }
  BadInk = p_Rand(1, 7);
  AirMax = Air;
  return 0;
}

namespace gameplay {

void BuildGrid(c_MyApp& app) {
  app.px = 1;
  app.py = app.gh - 1;
  app.pd = 1;
  app.pox = 0;
  app.poy = 0;
  app.pjump = 0;
  app.pfall = 0;
  // A hero who died at the end of a long fall starts the level again with
  // nothing fallen, or his first landing would kill him once more.
  app.pFell = 0;
  WarmUp(app, app.GameType * kSeedPerGameType + app.Level);

  app.h = 0;  // keys
  app.g = 0;  // occupied cells
  for (int y = app.gh; y >= 0; --y) {
    for (int x = 0; x <= app.gw; ++x) {
      const int cell = CellIndex(x, y);
      for (int i = 0; i < kCellInts; ++i) app.Grid[cell + i] = 0;
      const char16_t ch = app.LevDat.At(x + kMapColumns * y);
      int kind = kTileEmpty;
      switch (ch) {
        case u'1': kind = kTileFloor; break;
        case u'2':
          kind = kTileCrumble;
          app.Grid[cell + kCellStrength] = kCrumbleStrength;
          break;
        case u'3': kind = kTileWall; break;
        case u'4': kind = kTileFlyer; break;
        case u'6': kind = kTileDropper; break;
        case u'A':
          kind = kTileKey;
          app.h += 1;
          break;
        case u'B': kind = kTileDoor; break;
        case u'C': kind = kTileFloorHazard; break;
        case u'D': kind = kTileConveyorLeft; break;
        case u'E': kind = kTileConveyorRight; break;
        case u'F': kind = kTileCeilingHazard; break;
        case u'S':
          app.px = x;
          app.py = y;
          break;
        default: break;
      }
      app.Grid[cell + kCellKind] = kind;
      if (ch == u'4' || ch == u'6') {
        app.Grid[cell + kCellSpriteRow] = app.p_Rand(8, 15);
        app.Grid[cell + kCellPhase] = app.p_Rand(0, 31);
        app.Grid[cell + kCellInk] = app.BadInk;
        app.BadInk = app.BadInk % 7 + 1;
        app.Grid[cell + kCellOffset] = 0;
        app.Grid[cell + kCellSpeed] = app.p_Rand(1, 2);
        app.Grid[cell + kCellDirection] = 1;
        app.Grid[cell + kCellRange] = 16 * app.p_Rand(3, 8);
        // Rows are built bottom-up, so the cell below is already final.
        const int below = cell + kRowStride;
        if (ch == u'4' && app.p_isFloor(app.Grid[below + kCellKind], 1)) {
          app.Grid[cell + kCellKind] = kTileWalker;
          app.Grid[cell + kCellSpriteRow] = app.p_Rand(0, 7);
        }
      }
      if (app.Grid[cell + kCellKind] > 0) app.g += 1;
    }
  }
  app.LevelLoading = 0;
  app.kdis = 1;  // a control held from before must be released before it acts
  bbDebugLog(String("Loaded Level ") + String::FromInt(app.LevImg) + " with " + String::FromInt(app.g) +
             " blocks And " + String::FromInt(app.h) + " keys");
  if (app.h == 0) app.EndofGame = 1;
  app.pdx = -100;
  app.pdy = -100;
  // The door opens when the frame before drew no key. Before a level's first
  // frame nothing was drawn yet, so count its keys as present: the door starts
  // shut however the last frame of the previous level or life ended.
  app.k = 1;
}

}  // namespace gameplay
