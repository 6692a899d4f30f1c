// Small fixture levels for the gameplay tests, and golden traces of play.
//
// A Room is a level map written as text: walls round the edge (columns 0
// and 31, rows 0 and 23), a key out of reach at (30, 1) (a level without
// keys ends the game), and empty inside, with cells put in by their map
// characters ('1' floor, '2' crumbling, '3' wall, '4' row enemy, '6' column
// enemy, 'A' key, 'B' door, 'C'/'F' hazards, 'D'/'E' conveyors, 'S' the
// hero's start). A FixtureGame plays the current level of a real game on a
// room instead of its stored map, also after a death restarts it.
//
// Traces are one line per frame of what the player would see change; each
// test compares its trace with tests/gameplay/traces/NAME.txt. Running the
// tests with WENDLEFOSS_UPDATE_TRACES=1 writes the files afresh instead (then
// read the diff before committing it).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/gameplay_driver.h"

class Room {
 public:
  Room();
  // Writes cells, one map character each, from (x, y) rightwards.
  Room& Put(int x, int y, const std::string& cells);
  String Map() const;

 private:
  std::vector<std::string> rows_;
};

class FixtureGame {
 public:
  explicit FixtureGame(int game_type = 2, int sound_mode = 0);
  // Sets up the game's current level again on room and runs its first
  // frame, which builds the grid.
  void Load(const Room& room);
  // Gameplay frames with the controls in mask held.
  void Step(unsigned mask = 0, int frames = 1);
  // Steps with mask held until done() holds, at most limit frames; false
  // when it never did, so a broken behaviour fails the test, not hangs it.
  bool StepUntil(const std::function<bool()>& done, unsigned mask, int limit);
  c_MyApp& app() { return harness.app(); }

  GameHarness harness;

 private:
  String map_;
};

// The hero, the stage and the score of one frame, as one text line.
std::string HeroLine(const c_MyApp& app);
// Particles alive (slots with a colour).
int LiveParticles(const c_MyApp& app);
// Compares trace with the golden file of that name (see above).
void ExpectTrace(const std::string& name, const std::string& trace);
