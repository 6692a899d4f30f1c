// Scripted play of the gameplay step, and snapshots of the gameplay state,
// for the gameplay traces and for route searches over real levels.
//
// Two ways to play, which give the same hero, enemies and stages:
//   - through the whole game: HoldControls(game, mask) presses or lets go of
//     the real keys (arrows, Z), then game.Update() runs the dispatch, the
//     gameplay step and the in-game overlay, as a player's update would;
//   - the gameplay step alone, faster: StepGameplay(app, mask) holds the
//     controls through the virtual buttons (c_MyApp::but, which the controls
//     read like keys) for one call of c_MyApp::p_Game and lets go after it.
//
// GameplaySnapshot copies every field the gameplay reads or writes (the
// level, hero, stage, score, air, lives, the built cells of the grid, the
// particles, the scratch fields) and the shared random seed, so a search can
// try a move, look at the outcome and go back:
//
//   GameHarness game;
//   StartGame(game, 2);                   // story; level 1 is built and shown
//   GameplaySnapshot before(game.app());
//   StepGameplay(game.app(), kHoldRight | kHoldJump);
//   bool died = game.app().GameStage != 1;
//   before.Restore(game.app());           // exactly as it was
//
// What a snapshot leaves out: the draw queue (each frame rebuilds it), the
// music player (it never steers the gameplay; a level's tune start reseeds
// the generator, and the snapshot's seed covers that), the menu and screen
// fields. It holds about 40 KB, most of it the 32 x 24 built cells.
#pragma once

#include <cstdint>
#include <vector>

#include "game/myapp.h"
#include "tests/support/game_harness.h"

enum GameplayControl : unsigned {
  kHoldLeft = 1,   // control 3: Left arrow
  kHoldRight = 2,  // control 5: Right arrow
  kHoldJump = 4,   // control 10: Z
  kHoldUp = 8,     // control 0: Up arrow, which also jumps
};

// Boots the harness (when it has not been), finishes loading, fixes the
// sound mode (default 0: silent, so no music update draws from the shared
// generator), then starts a game of the given type as the title menu would
// and runs updates until its first level is built.
void StartGame(GameHarness& game, int game_type, int sound_mode = 0);

// The story level whose map holds the most enemies. Sets up each level in
// turn to count them: set up the one wanted afterwards.
int BusiestStoryLevel(c_MyApp& app);

// One gameplay frame with exactly the controls in mask held.
void StepGameplay(c_MyApp& app, unsigned mask);

// Presses the keys of the controls in mask and lets go of the others; they
// act at the next game.Update().
void HoldControls(GameHarness& game, unsigned mask);

class GameplaySnapshot {
 public:
  GameplaySnapshot() = default;
  explicit GameplaySnapshot(const c_MyApp& app) { Take(app); }
  void Take(const c_MyApp& app);
  void Restore(c_MyApp& app) const;

 private:
  std::vector<int> ints_;
  std::vector<float> floats_;
  std::vector<int> cells_;
  std::vector<float> particles_;
  String level_name_;
  String level_map_;
  int32_t seed_ = 0;
};
