// Ledges on the first levels: no ledge end of a game type's first map lets
// the hero walk off, or run and jump off, into a fall that kills him (a
// newcomer walking a moment too long, or jumping toward the next mound,
// must not lose a life for it). And the analyses that say so play falls as
// the game does: every ledge end of the levels is walked off and jumped off
// in the real gameplay step too, with a spread of presses and holds, and
// must land on the same cell, dead or alive.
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
#include "tools/levelcheck/running_jump.h"
#include "tools/levelcheck/walk_off.h"

namespace {

std::string MapOfLevel(GameHarness& game, int type, int level) {
  const LevelFacts facts = SetUpLevel(game, type, level);
  std::string unpacked;
  const char* packed = LevelMapPacked(LevelMapSlot(facts.map));
  if (packed == nullptr || !levels::UnpackMap(packed, unpacked)) ADD_FAILURE() << "map " << facts.map;
  return unpacked;
}

const char* SideName(int side) { return side < 0 ? "left" : "right"; }

constexpr const char* kListHint = " (build/bin/levelcheck --show lists them)";

// Runs check on the first map of every game type, the trace naming it.
template <typename Check>
void OnEveryFirstMap(Check check) {
  for (const GameTypeRun& run : kGameTypeRuns) {
    GameHarness game;
    const std::string map = MapOfLevel(game, run.type, 1);
    SCOPED_TRACE(std::string(run.name) + " level 1, map " + std::to_string(game.app().LevImg));
    check(map);
  }
}

TEST(FirstLevelWalkOffs, NoLedgeOfAFirstMapDropsTheHeroToHisDeath) {
  OnEveryFirstMap([](const std::string& map) {
    for (const levels::WalkOffEdge& e : levels::DeadlyWalkOffs(map))
      ADD_FAILURE() << "walking off the ledge's " << SideName(e.side) << " end from column " << e.x << " row " << e.y
                    << " drops him " << e.deepestDrop << " rows to his death" << kListHint;
  });
}

TEST(FirstLevelRunningJumps, NoLedgeEndOfAFirstMapIsADeadlyJump) {
  OnEveryFirstMap([](const std::string& map) {
    for (const levels::RunningJumpEdge& e : levels::DeadlyRunningJumps(map))
      ADD_FAILURE() << "a running jump off the ledge's " << SideName(e.side) << " end at column " << e.x << " row "
                    << e.y << " drops him " << e.deepestDrop << " rows to his death (jump pressed "
                    << levels::DescribePresses(e.deadlyLeads) << ")" << kListHint;
  });
}

// One play in the real gameplay step: the hero put standing still in cell
// (x, y), the jump keys let go long ago, holding toward side for hold
// frames and pressing jump from frame press on (0: never).
struct GamePlay {
  int x = 0, y = 0, side = 0;
  int press = 0, hold = 0;
};

struct GameFall {
  bool fell = false, dies = false;
  int landX = 0, landY = 0;
};

GameFall PlayInGame(c_MyApp& app, const GamePlay& play) {
  app.px = play.x;
  app.py = play.y;
  app.pox = app.poy = app.pfall = app.pFell = 0;
  app.pjump = 0;
  app.pFloor = 4;
  app.kdis = app.JumpHold = 0;
  const int lives = app.Lives;
  bool airborne = false;
  GameFall fall;
  for (int frame = 1; frame <= 400; ++frame) {
    unsigned held = frame <= play.hold ? (play.side < 0 ? kHoldLeft : kHoldRight) : 0u;
    if (play.press > 0 && frame >= play.press) held |= kHoldJump;
    StepGameplay(app, held);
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

// Every map a level shows, on the game's grid with its enemies and hazards
// taken away: story levels 1 to 16 show maps 1 to 15 and map 0, endless
// level 9 the special map. Each ledge end's plays (from the analysis's own
// list of edges) are played by the analysis and by the game from the same
// start, and must end alike.
template <typename Edges, typename Plays, typename Analysis>
void CompareWithTheGame(const char* what, Edges edges_of, Plays plays_of, Analysis analysis) {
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
    for (const auto& e : edges_of(map)) {
      for (const GamePlay& play : plays_of(e)) {
        const levels::LedgeFall want = analysis(map, e, play);
        start.Restore(app);
        const GameFall got = PlayInGame(app, play);
        SCOPED_TRACE(std::string(what) + " off the " + SideName(e.side) + " of column " + std::to_string(e.x) +
                     " row " + std::to_string(e.y) + ", jump pressed in frame " + std::to_string(play.press) +
                     ", the way held " + std::to_string(play.hold) + " frames");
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
  std::printf("%d %ss compared, %d of them deadly\n", compared, what, deaths);
}

// Holds tried on every ledge end: a step off and let go, a few frames more,
// and holding on until he lands.
constexpr int kWalkOffHolds[] = {2, 4, 6, 9, 14, levels::kHeldThroughout};

TEST(WalkOffAnalysis, LandsWhereTheGameLandsOnEveryStoryMap) {
  CompareWithTheGame(
      "walk-off", levels::WalkOffEdges,
      [](const levels::WalkOffEdge& e) {
        std::vector<GamePlay> plays;
        for (int hold : kWalkOffHolds) plays.push_back({e.x, e.y, e.side, 0, hold});
        return plays;
      },
      [](const std::string& map, const levels::WalkOffEdge& e, const GamePlay& play) {
        return levels::PlayWalkOff(map, e.x, e.y, e.side, play.hold);
      });
}

// Presses on every ledge end, in frames before the hero's last frame on it
// (negative: after it), from a jump's length early to the last one the game
// takes; with each, the way held on after the press for one of these
// frames, in turn from edge to edge.
constexpr int kJumpLeads[] = {30, 16, 8, 3, 0, -1, -3};
constexpr int kJumpHolds[] = {0, 3, 7, 12, 20, levels::kHeldThroughout};

TEST(RunningJumpAnalysis, LandsWhereTheGameLandsOnEveryStoryMap) {
  int turn = 0;
  CompareWithTheGame(
      "running jump", levels::RunningJumpEdges,
      [&turn](const levels::RunningJumpEdge& e) {
        std::vector<GamePlay> plays;
        for (int lead : kJumpLeads) {
          const int press = e.PressFrame(lead);
          if (press < 1) continue;  // the run-up is shorter than that
          const int hold = kJumpHolds[turn++ % std::size(kJumpHolds)];
          plays.push_back({e.startX, e.y, e.side, press, hold == levels::kHeldThroughout ? hold : press + hold});
        }
        return plays;
      },
      [](const std::string& map, const levels::RunningJumpEdge& e, const GamePlay& play) {
        const int hold = play.hold == levels::kHeldThroughout ? play.hold : play.hold - play.press;
        return levels::PlayRunningJump(map, e, play.press, hold);
      });
}

}  // namespace
