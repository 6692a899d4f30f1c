// The hero leaving a ledge, played frame by frame by the game's own hero
// step (gameplay::HeroStep) on the map's grid as the game builds it, with
// the controls held through the virtual buttons the step reads: walls,
// gravity, the jump arc, head bumps, landings, conveyors, crumbling floors
// and the fall counted since he last stood (or since the top of his jump)
// are the game's. A landing after more than the game's fall limit (6.5
// cells) kills. Enemies and hazards are taken off the grid, and keys and the
// door never act: only the fall is judged.
//
// The walk-offs (walk_off.h) and the running jumps (running_jump.h) are
// scripts of controls played on this level. A level holds a GameStepScope
// for as long as it lives: the game's own input and random seed are set
// aside until it goes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game_level.h"
#include "map_text.h"

class c_MyApp;

namespace levels {

// A play that ran until the hero left the floor and landed again.
struct LedgeFall {
  bool fell = false;         // left the floor and landed again
  bool dies = false;         // the landing kills
  int landX = 0, landY = 0;  // the hero's cell (his feet) after the landing frame
  float fallen = 0;          // cells fallen when he landed
  int frames = 0;            // frames played until the landing frame, that one included
};

// A ledge end: a cell the hero can stand in whose neighbour on one side has
// neither a floor under it nor a wall in the way, so he can step off.
struct LedgeEnd {
  int x = 0, y = 0;  // the hero's cell at the ledge's end; the ledge is the floor at (x, y + 1)
  int side = 0;      // -1 off the left end, +1 off the right end
};

// Frames the way is held toward the drop that are tried, each then let go;
// the last try holds on until he lands.
constexpr int kLongestHold = 40;
constexpr int kHeldThroughout = 1 << 20;

// Frames a play may take after the controls let go of the way, or after a
// jump: a fall the height of the screen.
constexpr int kSettleFrames = 200;

class LedgeLevel {
 public:
  // The controls held in one frame.
  struct Controls {
    int way = 0;        // -1 left, +1 right, 0 neither
    bool jump = false;  // a jump key; a jump needs it let go and pressed again
  };

  // Everything of the hero that a frame reads and changes, the crumbling
  // floors, and how far the play has gone: a play saved in one frame goes on
  // the same way from a copy.
  struct Play;

  explicit LedgeLevel(const std::string& unpacked);
  ~LedgeLevel();
  LedgeLevel(const LedgeLevel&) = delete;
  LedgeLevel& operator=(const LedgeLevel&) = delete;

  // Whether the hero can stand with his feet in cell (x, y): a floor under
  // him and no wall at his feet or head.
  bool Stands(int x, int y) const;

  // Every ledge end of the map, top row first, left to right, left end first.
  std::vector<LedgeEnd> Ends() const;

  // A new play: the hero standing still with his feet in cell (x, y), on the
  // crumbling floors as built, no control held (the jump keys let go long
  // ago, so a press jumps at once).
  void StandAt(int x, int y);

  // One frame with these controls held. True when it ends the play: the
  // first landing after he left the floor (or a death), which fall tells.
  bool Step(Controls held, LedgeFall& fall);

  // Frames while the way is held (the first hold frames), then none,
  // until the play ends or kSettleFrames more frames have passed.
  LedgeFall PlayOut(int side, int hold, bool jump);

  // Whether the hero is in a jump, and whether he stood on a floor at the
  // end of the last frame.
  bool Jumping() const;
  bool Standing() const;

  Play Save() const;
  void Restore(const Play& play);

 private:
  int KindAt(int x, int y) const;

  GameStepScope scope_;
  std::unique_ptr<c_MyApp> app_;
  std::vector<std::pair<int, int>> crumbling_;  // cell and strength as built
  bool airborne_ = false;                       // he has left the floor in this play
  int frame_ = 0;                               // frames played
};

struct LedgeLevel::Play {
  int px = 0, py = 0, pd = 0, pjump = 0, pFloor = 0, pshow = 0, JumpHold = 0, kdis = 0, GameStage = 0;
  float pox = 0, poy = 0, pfall = 0, pFell = 0;
  std::vector<std::pair<int, int>> crumbling;  // kind and strength of each crumbling floor
  bool airborne = false;
  int frame = 0;
};

// Every ledge end of the unpacked map, judged on the map's level by
// judge(level, end), which gives the edge found there or nothing (he never
// leaves the ledge that way). Empty for a map of the wrong size.
template <typename Edge, typename Judge>
std::vector<Edge> JudgeLedgeEnds(const std::string& unpacked, Judge judge) {
  std::vector<Edge> edges;
  if (unpacked.size() != static_cast<size_t>(kMapLength)) return edges;
  LedgeLevel level(unpacked);
  for (const LedgeEnd& end : level.Ends())
    if (std::optional<Edge> edge = judge(level, end)) edges.push_back(std::move(*edge));
  return edges;
}

// Only the deadly ones of a list of edges (walk-offs or running jumps), in
// the list's order.
template <typename Edge>
std::vector<Edge> OnlyDeadly(std::vector<Edge> edges) {
  std::vector<Edge> deadly;
  for (Edge& e : edges)
    if (e.Deadly()) deadly.push_back(std::move(e));
  return deadly;
}

}  // namespace levels
