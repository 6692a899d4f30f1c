// Walk-offs on the first levels: no ledge end of a game type's first map
// lets the hero walk off, without a jump, into a fall that kills him (a
// newcomer walking a moment too long must not lose a life for it). And the
// walk-off analysis that says so plays falls as the game does: every ledge
// end of the levels is walked off in the real gameplay step too, with the
// same holds, and must land on the same cell, dead or alive.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/gameplay/grid.h"
#include "game/gameplay/level_maps.h"
#include "tests/levels/difficulty.h"
#include "tests/levels/route_play.h"
#include "tests/support/gameplay_driver.h"
#include "tools/levelcheck/map_text.h"
#include "tools/levelcheck/walk_off.h"

namespace {

std::string MapOfLevel(GameHarness& game, int type, int level) {
  const LevelFacts facts = SetUpLevel(game, type, level);
  std::string unpacked;
  const char* packed = LevelMapPacked(LevelMapSlot(facts.map));
  if (packed == nullptr || !levels::UnpackMap(packed, unpacked)) ADD_FAILURE() << "map " << facts.map;
  return unpacked;
}

TEST(FirstLevelWalkOffs, NoLedgeOfAFirstMapDropsTheHeroToHisDeath) {
  for (const GameTypeRun& run : kGameTypeRuns) {
    GameHarness game;
    const std::string map = MapOfLevel(game, run.type, 1);
    SCOPED_TRACE(std::string(run.name) + " level 1, map " + std::to_string(game.app().LevImg));
    for (const levels::WalkOffEdge& e : levels::DeadlyWalkOffs(map))
      ADD_FAILURE() << "walking off the ledge's " << (e.side < 0 ? "left" : "right") << " end from column " << e.x
                    << " row " << e.y << " drops him " << e.deepestDrop
                    << " rows to his death (build/bin/levelcheck --show lists them)";
  }
}

// Holds tried on every ledge end: a step off and let go, a few frames more,
// and holding on until he lands.
constexpr int kHolds[] = {2, 4, 6, 9, 14, levels::kHeldThroughout};

struct GameFall {
  bool fell = false, dies = false;
  int landX = 0, landY = 0;
};

// The same walk-off in the real gameplay step: the hero put standing on the
// ledge's end, the level's enemies and hazards taken away so that only the
// fall can kill him.
GameFall PlayInGame(c_MyApp& app, const levels::WalkOffEdge& e, int hold) {
  app.px = e.x;
  app.py = e.y;
  app.pox = app.poy = app.pfall = app.pFell = 0;
  app.pjump = 0;
  app.pFloor = 4;
  const int lives = app.Lives;
  bool airborne = false;
  GameFall fall;
  for (int frame = 1; frame <= 400; ++frame) {
    const unsigned toward = e.side < 0 ? kHoldLeft : kHoldRight;
    StepGameplay(app, frame <= hold ? toward : 0u);
    if (app.Lives != lives) {
      fall.fell = fall.dies = true;
      return fall;
    }
    const bool landed = app.pFloor == 4;  // a landing in this frame sets it; it drops a frame after
    if (landed && airborne) {
      fall.fell = true;
      fall.landX = app.px;
      fall.landY = app.py;
      return fall;
    }
    if (!landed) airborne = true;
  }
  return fall;
}

void ClearEnemiesAndHazards(c_MyApp& app) {
  for (int y = 0; y <= app.gh; ++y)
    for (int x = 0; x <= app.gw; ++x) {
      int& kind = app.Grid[CellIndex(x, y) + kCellKind];
      if (kind == kTileFlyer || kind == kTileWalker || kind == kTileDropper || kind == kTileFloorHazard ||
          kind == kTileCeilingHazard)
        kind = kTileEmpty;
    }
}

TEST(WalkOffAnalysis, LandsWhereTheGameLandsOnEveryStoryMap) {
  // Story levels 1 to 16 show maps 1 to 15 and map 0; endless level 9 the
  // special map.
  struct Level {
    int type, level;
  };
  std::vector<Level> levels_to_play;
  for (int level = 1; level <= 16; ++level) levels_to_play.push_back({2, level});
  levels_to_play.push_back({1, 9});
  int compared = 0, deaths = 0;
  for (const Level& l : levels_to_play) {
    GameHarness game;
    const std::string map = MapOfLevel(game, l.type, l.level);
    c_MyApp& app = game.app();
    SCOPED_TRACE("map " + std::to_string(app.LevImg));
    ClearEnemiesAndHazards(app);
    const GameplaySnapshot start(app);
    for (const levels::WalkOffEdge& e : levels::WalkOffEdges(map)) {
      for (int hold : kHolds) {
        const levels::WalkOffFall want = levels::PlayWalkOff(map, e.x, e.y, e.side, hold);
        start.Restore(app);
        const GameFall got = PlayInGame(app, e, hold);
        SCOPED_TRACE("off the " + std::string(e.side < 0 ? "left" : "right") + " of column " + std::to_string(e.x) +
                     " row " + std::to_string(e.y) + ", held " + std::to_string(hold) + " frames");
        ASSERT_EQ(got.fell, want.fell);
        ASSERT_EQ(got.dies, want.dies);
        if (!got.dies) {
          EXPECT_EQ(got.landX, want.landX);
          EXPECT_EQ(got.landY, want.landY);
        }
        ++compared;
        deaths += got.dies;
      }
    }
  }
  // Both outcomes were met, so the comparison says something either way.
  EXPECT_GT(deaths, 0);
  EXPECT_GT(compared - deaths, 0);
  std::printf("%d walk-offs compared, %d of them deadly\n", compared, deaths);
}

}  // namespace
