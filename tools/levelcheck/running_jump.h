// Deadly running jumps: ledge ends a hero can run at and jump off into a
// fall that kills him on landing.
//
// A running jump is played by the game's own hero step on the map's level
// (ledge_level.h). The fall is counted from the top of the jump, nearly
// three cells above the ledge, so a running jump off a ledge four rows high
// kills where a walk off it does not.
//
// The hero stands still up to kRunUpCells back along the ledge (he walks at
// his full pace from the first frame, so any run-up is long enough) and runs
// toward the end. The jump is pressed in each frame of the run in turn, from
// the first to the last in which the game still starts a jump (the first
// frames after he has run off the end), the jump key having been let go
// before, as the game asks. After the press he holds the way for a number
// of frames and lets go, or holds on until he lands, as in a walk-off. The
// play ends at his first landing: on the ledge again, on something far
// away, or after a head bump. An edge is deadly when any press and hold end
// in a fatal landing.
#pragma once

#include <string>
#include <vector>

#include "ledge_level.h"

namespace levels {

// Cells of run-up behind a ledge's end. A jump spans about six cells, so a
// press from further back comes down on the ledge again.
constexpr int kRunUpCells = 6;

struct RunningJumpEdge : LedgeEnd {
  int startX = 0;       // the run-up's start: the hero standing still in cell (startX, y)
  int leaveFrame = 0;   // the frame of the run, jump never pressed, in which he leaves the ledge
  int deepestDrop = 0;  // rows between ledge and the deepest fatal landing; 0 when none kills
  // The press moments that can kill, ascending: frames before the last frame
  // of the run on the ledge (0 presses in that frame, -1 in the first off it).
  std::vector<int> deadlyLeads;
  bool Deadly() const { return deepestDrop > 0; }
  // The frame of the run (1 is its first) whose press is lead frames early,
  // and the other way round.
  int PressFrame(int lead) const { return leaveFrame - 1 - lead; }
  int LeadOf(int press) const { return leaveFrame - 1 - press; }
};

// The edge's run with the jump pressed in frame press, the way held through
// that frame and hold frames after it, then let go; the jump key stays held.
LedgeFall PlayRunningJump(const std::string& unpacked, const RunningJumpEdge& edge, int press, int hold);

// Every ledge end of the map the hero can run off, each with its deepest
// fatal drop over the presses and holds tried.
std::vector<RunningJumpEdge> RunningJumpEdges(const std::string& unpacked);

// Only the deadly ones, in map order (top row first, left to right).
std::vector<RunningJumpEdge> DeadlyRunningJumps(const std::string& unpacked);

// Press moments (as in deadlyLeads) in words, the early ones first: "0-7,
// 12 frames before the end, 1-2 after it".
std::string DescribePresses(const std::vector<int>& leads);

}  // namespace levels
