// Finds a route through the level a game is playing by searching over the
// real gameplay step (c_MyApp::p_Game, through StepGameplay): every trial
// move runs the game's own hero, enemies, keys, door, hazards and air.
//
// The search tries six moves from each state, each held for a few frames:
// nothing, left, right, and a jump (pressed in the move's first frame only,
// so the next jump is a fresh press) alone or with left or right. It runs
// breadth first, so the first arrival is the earliest, and keeps one state
// per hero position, speed and jump (the enemies follow the clock, so the
// earliest arrival is the one worth keeping). It goes key by key: from a
// state it searches until some key is taken, then goes on from there, and
// tries the next key found when a choice leads nowhere. Moves that end in a
// death, or in a fall that will kill on landing, are dropped; so is a key
// taken in a way that leaves no move to survive the next frames.
//
// States are kept small (the hero, the stage and the grid cells that change:
// keys, crumbling floors, enemies) and written back over a snapshot of the
// level's first frame, so a search holds a few hundred bytes per state.
#pragma once

#include "game/myapp.h"
#include "tests/levels/route_script.h"

struct RouteSearchOptions {
  int frames_per_move = 4;
  long long move_limit = 3000000;  // trial moves before giving up
  int key_choices = 4;             // keys tried from each state before backing up
  // Frames per time slot kept apart in the search, 0 for none: with slots, a
  // hero may wait for an enemy to pass (a costlier search).
  int time_slot = 0;
  bool verbose = false;  // each key taken, on stderr
};

struct RouteSearchStats {
  long long moves = 0;
};

// Appends to route the frames that take the playing level from its present
// state to the frame its door is touched; false when none was found.
bool FindRoute(c_MyApp& app, Route& route, const RouteSearchOptions& options = {},
               RouteSearchStats* stats = nullptr);

// The searches tried in turn until one finds a route: moves of 8 frames
// (quick, and a route a player can follow without frame-exact timing); finer
// moves of 4 frames; then those with waiting for the enemies. Each has its
// own budget of trial moves.
struct RouteAttempt {
  int frames_per_move;
  int time_slot;
  long long move_limit;
};
inline constexpr RouteAttempt kRouteAttempts[] = {{8, 0, 1000000}, {4, 0, 1000000}, {4, 32, 3000000}};
constexpr int kCoarseAttempts = 1;  // the first attempt alone: the 8-frame moves
constexpr int kAllAttempts = sizeof kRouteAttempts / sizeof kRouteAttempts[0];

// Tries the first `attempts` searches in turn and leaves in route the first
// route found; returns the attempt that found it, or nullptr.
const RouteAttempt* FindRouteInTurn(c_MyApp& app, Route& route, RouteSearchStats& stats,
                                    int attempts = kAllAttempts, bool verbose = false);
