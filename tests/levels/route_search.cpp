/*
 * Searches breadth first over the game's own frame step for the control masks that reach the door.
 * Search takes one snapshot of the level (base_). Each state stores only the listed hero and stage
 * fields plus the grid cells that change. Restore writes these back, first re-applying the
 * snapshot when a death or level end has rebuilt the level. Segment searches until a key is taken
 * or the door is touched, then recurses from each key state in turn. FindRoute puts the game back
 * as it found it, and FindRouteInTurn tries the kRouteAttempts entries one by one.
 */
#include "tests/levels/route_search.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <unordered_set>

#include "game/gameplay/grid.h"

namespace {

// The fields one frame of play reads from the frame before, besides the grid.
#define ROUTE_INT_FIELDS(X)                                                                                       \
  X(px) X(py) X(pd) X(pjump) X(pshow) X(panim) X(pFloor) X(pFellDid) X(JumpHold) X(kdis) X(k) X(d) X(GameStage) \
  X(Air) X(AirMax) X(Score) X(Died) X(Lives) X(EndofGame) X(LevelLoading) X(Level)
// Capture and Restore expand both lists in the same order, and read the values back by position. A
// field added to a list is therefore saved and restored together.
#define ROUTE_FLOAT_FIELDS(X) X(pox) X(poy) X(pdx) X(pdy) X(pfall) X(pFell)

// Nothing, left, right, and a jump alone or with either.
constexpr unsigned kMoves[] = {0, kHoldLeft, kHoldRight, kHoldJump, kHoldJump | kHoldLeft, kHoldJump | kHoldRight};

// cells holds kCellInts ints for each entry of changing_, in changing_ order.
struct State {
  std::vector<int> ints;
  std::vector<float> floats;
  std::vector<int> cells;  // the changing records, whole
};

struct Node {
  State state;
  // Index into the nodes vector, or -1 for the start node.
  int parent;
  unsigned move;
  // Can be fewer than frames_per_move when a key or the door cut the move short.
  int frames;  // frames of the move played to reach this node
};

class Search {
 public:
  // base_ is the level as it stands when the search is built, which is also the state Run starts
  // from.
  Search(c_MyApp& app, const RouteSearchOptions& options, RouteSearchStats& stats)
      : app_(app), options_(options), stats_(stats), base_(app) {
    for (int y = 0; y <= app.gh; ++y)
      for (int x = 0; x <= app.gw; ++x) {
        const int cell = CellIndex(x, y);
        const int kind = app.Grid[cell + kCellKind];
        if (kind == kTileKey) keys_.push_back(cell);
        if (kind == kTileKey || kind == kTileCrumble || kind == kTileFlyer || kind == kTileWalker || kind == kTileDropper)
          changing_.push_back(cell);
      }
  }

  bool Run(Route& route) {
    const State start = Capture();
    return Segment(start, route);
  }

 private:
  State Capture() const {
    State s;
#define TAKE_INT(field) s.ints.push_back(app_.field);
#define TAKE_FLOAT(field) s.floats.push_back(app_.field);
    ROUTE_INT_FIELDS(TAKE_INT)
    ROUTE_FLOAT_FIELDS(TAKE_FLOAT)
#undef TAKE_INT
#undef TAKE_FLOAT
    for (int cell : changing_)
      for (int i = 0; i < kCellInts; ++i) s.cells.push_back(app_.Grid[cell + i]);
    return s;
  }

  void Restore(const State& s) {
    // A death or a finished level set the level up again: start from the
    // snapshot so nothing of that is left.
    if (dirty_) base_.Restore(app_);
    dirty_ = false;
    size_t ni = 0, nf = 0, nc = 0;
#define PUT_INT(field) app_.field = s.ints[ni++];
#define PUT_FLOAT(field) app_.field = s.floats[nf++];
    ROUTE_INT_FIELDS(PUT_INT)
    ROUTE_FLOAT_FIELDS(PUT_FLOAT)
#undef PUT_INT
#undef PUT_FLOAT
    for (int cell : changing_)
      for (int i = 0; i < kCellInts; ++i) app_.Grid[cell + i] = s.cells[nc++];
  }

  int KeysLeft() const {
    int n = 0;
    // A key cell counts only while it still holds a key tile, so taken keys drop out of the count.
    for (int cell : keys_) n += app_.Grid[cell + kCellKind] == kTileKey;
    return n;
  }

  enum Outcome { kGoingOn, kDied, kDone };

  // One frame; a death or a touched door ends the move.
  Outcome Frame(unsigned mask) {
    const int lives = app_.Lives, level = app_.Level;
    StepGameplay(app_, mask);
    if (app_.Lives != lives) {
      dirty_ = true;
      return kDied;
    }
    // Stage 3 or a new level number means the door was touched.
    if (app_.GameStage == 3 || app_.Level != level) {
      dirty_ = true;
      return kDone;
    }
    return kGoingOn;
  }

  // A fall already longer than the deadly height kills on landing, whatever
  // the controls do.
  bool Doomed() const { return app_.pFell > app_.FallHeight; }

  // Some two moves from here keep the hero alive.
  bool Survivable() {
    const State here = Capture();
    for (unsigned first : kMoves)
      for (unsigned second : kMoves) {
        Restore(here);
        bool alive = true;
        // Tries all 36 pairs of moves. With 4 frames per move, frames 0 to 3 play the first move
        // and frames 4 to 7 the second, and jump is held only on frames 0 and 4.
        for (int f = 0; f < 2 * options_.frames_per_move && alive; ++f) {
          const unsigned move = f < options_.frames_per_move ? first : second;
          alive = Frame(f % options_.frames_per_move == 0 ? move : move & ~kHoldJump) == kGoingOn;
        }
        if (alive && !Doomed()) {
          // The captured state is restored on success as well as on failure, so the caller's
          // position is unchanged.
          Restore(here);
          return true;
        }
      }
    Restore(here);
    return false;
  }

  // Packs hero fields in mixed radix, offset so each is non-negative (py + 8, pox * 10 + 10, poy *
  // 100 + 128). Enemies and air are left out, so the first arrival at a hero state wins. With
  // time_slot 32, 70 units of air used gives slot 2, keeping later arrivals apart from earlier
  // ones.
  uint64_t Key() const {
    uint64_t key = static_cast<uint64_t>(app_.px);
    key = key * 64 + static_cast<uint64_t>(app_.py + 8);
    key = key * 32 + static_cast<uint64_t>(std::lround(app_.pox * 10) + 10);
    key = key * 256 + static_cast<uint64_t>(std::lround(app_.poy * 100) + 128);
    key = key * 128 + static_cast<uint64_t>(app_.pjump);
    key = key * 64 + static_cast<uint64_t>(std::lround(app_.pfall * 100));
    key = key * 8 + static_cast<uint64_t>(std::min(std::max(app_.pFloor, 0), 4));
    key = key * 2 + static_cast<uint64_t>(app_.JumpHold != 0);
    key = key * 2 + static_cast<uint64_t>(app_.kdis != 0);
    if (options_.time_slot > 0) key = key * 1024 + static_cast<uint64_t>((app_.AirMax - app_.Air) / options_.time_slot);
    return key;
  }

  static void Unwind(const std::vector<Node>& nodes, int at, Route& out) {
    Route tail;
    // Walks parents back to the start node, whose own move is not emitted. Frames are collected
    // last first, then reversed: a node with move JR held 3 frames yields JR, R, R.
    for (int n = at; nodes[n].parent >= 0; n = nodes[n].parent) {
      for (int f = nodes[n].frames - 1; f >= 0; --f)
        tail.push_back(f == 0 ? nodes[n].move : nodes[n].move & ~kHoldJump);
    }
    out.insert(out.end(), tail.rbegin(), tail.rend());
  }

  // Searches from start until a key is taken (or the door touched), then
  // goes on from each such state in turn.
  bool Segment(const State& start, Route& route) {
    Restore(start);
    const int keys_before = KeysLeft();
    const int from_x = app_.px, from_y = app_.py, from_frame = app_.AirMax - app_.Air;
    // The start node, with parent -1 and no move.
    std::vector<Node> nodes{{start, -1, 0, 0}};
    std::unordered_set<uint64_t> seen{Key()};
    std::deque<int> queue{0};
    std::vector<int> goals;
    // Stops when the queue empties, key_choices key states are found, or stats_.moves reaches the
    // limit. stats_ is shared by every recursive Segment, so one budget covers the whole search.
    while (!queue.empty() && static_cast<int>(goals.size()) < options_.key_choices &&
           stats_.moves < options_.move_limit) {
      const int at = queue.front();
      queue.pop_front();
      for (unsigned move : kMoves) {
        Restore(nodes[at].state);
        ++stats_.moves;
        Outcome outcome = kGoingOn;
        int frames = 0;
        bool took_key = false;
        // Stops at the frame a key is taken, so a key node begins exactly there.
        while (frames < options_.frames_per_move && outcome == kGoingOn && !took_key) {
          outcome = Frame(frames == 0 ? move : move & ~kHoldJump);
          ++frames;
          took_key = KeysLeft() < keys_before;
        }
        if (outcome == kDied || Doomed()) continue;
        if (outcome == kDone) {
          // The door node keeps an empty state because it is only unwound, never expanded. Its
          // frames are appended to route, which already holds the earlier segments.
          nodes.push_back({State{}, at, move, frames});
          Unwind(nodes, static_cast<int>(nodes.size()) - 1, route);
          return true;
        }
        if (took_key) {
          // Key states skip the seen check but must leave some way to stay alive.
          if (!Survivable()) continue;
          nodes.push_back({Capture(), at, move, frames});
          goals.push_back(static_cast<int>(nodes.size()) - 1);
          continue;
        }
        if (!seen.insert(Key()).second) continue;
        nodes.push_back({Capture(), at, move, frames});
        queue.push_back(static_cast<int>(nodes.size()) - 1);
      }
    }
    if (options_.verbose)
      std::fprintf(stderr, "  %d keys left at %d,%d after %d frames: %zu ways on, %lld moves\n", keys_before,
                   from_x, from_y, from_frame, goals.size(), stats_.moves);
    // Goals are tried in the order found, earliest first. Each branch works on a copy, so a dead
    // end leaves route untouched.
    for (int goal : goals) {
      Route longer = route;
      Unwind(nodes, goal, longer);
      if (Segment(nodes[goal].state, longer)) {
        route = longer;
        return true;
      }
    }
    return false;
  }

  c_MyApp& app_;
  const RouteSearchOptions& options_;
  RouteSearchStats& stats_;
  GameplaySnapshot base_;
  bool dirty_ = false;
  std::vector<int> keys_;
  std::vector<int> changing_;
};

}  // namespace

bool FindRoute(c_MyApp& app, Route& route, const RouteSearchOptions& options, RouteSearchStats* stats) {
  RouteSearchStats local;
  // Without caller stats, moves are counted in a local that is discarded.
  Search search(app, options, stats ? *stats : local);
  const GameplaySnapshot before(app);
  const bool found = search.Run(route);
  // The game is put back whether or not a route was found.
  before.Restore(app);
  return found;
}

const RouteAttempt* FindRouteInTurn(c_MyApp& app, Route& route, RouteSearchStats& stats, int attempts,
                                    bool verbose) {
  for (int i = 0; i < attempts && i < kAllAttempts; ++i) {
    const RouteAttempt& attempt = kRouteAttempts[i];
    RouteSearchOptions options;
    options.frames_per_move = attempt.frames_per_move;
    options.time_slot = attempt.time_slot;
    // stats accumulates over attempts, so the limit is absolute. If the first attempt spent
    // 1000000 moves, the second stops at 2000000.
    options.move_limit = stats.moves + attempt.move_limit;
    options.verbose = verbose;
    // FindRoute appends, so each attempt starts from an empty route.
    route.clear();
    if (FindRoute(app, route, options, &stats)) return &attempt;
  }
  route.clear();
  return nullptr;
}
