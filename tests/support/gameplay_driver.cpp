/*
 * Drives the gameplay step of a booted harness and copies its state out and back in. StartGame
 * takes the harness from boot to a built first level. StepGameplay writes a control mask into the
 * virtual buttons around one p_Game call, while HoldControls sends the same mask as real key
 * presses for the next Update. GameplaySnapshot names its fields once, in the two X-macros, so
 * Take and Restore walk them in the same order and match values by position alone; cells go
 * through ForBuiltCells in one fixed order for the same reason.
 */
#include "tests/support/gameplay_driver.h"

#include "modules/marmox/random.h"

namespace {

// Every int and float field that p_Game, p_GetLevel and the grid build read
// or write, besides the grid, the particles and the two texts.
#define GAMEPLAY_INT_FIELDS(X)                                                                                    \
  X(Score) X(ShowScore) X(EndofGame) X(Ending) X(Air) X(AirMax) X(Level) X(Lives) X(GameStage) X(Died) X(JumpHold) \
  X(gw) X(gh) X(cx) X(cy) X(Dance) X(Dancer) X(LevInk) X(LevImg) X(LevFloor) X(LevKey) X(LevKill) X(LevDoor)       \
  X(BadInk) X(px) X(py) X(pd) X(panim) X(pjump) X(pshow) X(pFloor) X(pFellDid) X(GameMode) X(GameType) X(LChan)    \
  X(Paused) X(LevelLoading) X(kdis) X(a) X(b) X(c) X(d) X(e) X(f) X(g) X(h) X(k) X(l) X(m) X(n) X(o) X(p) X(q)     \
  X(r) X(s) X(t) X(u) X(v) X(w) X(x) X(y) X(z)
#define GAMEPLAY_FLOAT_FIELDS(X) X(pox) X(poy) X(pdx) X(pdy) X(pfall) X(pFell) X(FallHeight)

// Grid index of a cell is row * kRowInts + column * kCellInts; for example, cell 3 of row 2 starts
// at 2 * 640 + 3 * 10 = 1310.
constexpr int kCellInts = 10;
constexpr int kRowInts = 640;  // one grid row of 64 cell records

// Only columns 0..gw of rows 0..gh are ever built or changed; the rest of
// the grid stays 0.
template <typename Visit>
void ForBuiltCells(const c_MyApp& app, Visit visit) {
  // With gw 31 and gh 23 this visits 24 rows of 320 ints each, 7680 ints, and skips the rest of
  // each 640-int row.
  for (int row = 0; row <= app.gh; ++row) {
    for (int i = 0; i < (app.gw + 1) * kCellInts; ++i) visit(row * kRowInts + i);
  }
}

// A mask of 0 clears all four buttons, since each bit both sets and clears its own button.
void SetButtons(c_MyApp& app, unsigned mask) {
  app.but[3] = (mask & kHoldLeft) ? 1 : 0;
  app.but[5] = (mask & kHoldRight) ? 1 : 0;
  app.but[10] = (mask & kHoldJump) ? 1 : 0;
  app.but[0] = (mask & kHoldUp) ? 1 : 0;
}

}  // namespace

void StartGame(GameHarness& game, int game_type, int sound_mode) {
  c_MyApp& app = game.app();
  // Boots only while GameMode is still 0, so a harness that has already been booted is not booted
  // again.
  if (app.GameMode == 0) game.Boot();
  // The -1 this returns when loading is still unfinished is not checked.
  game.RunUntilLoaded(1000);
  app.Set[5] = sound_mode;
  app.GameType = game_type;
  app.GameMode = kModeNewGame;
  game.Update();  // p_LoadGame: level 1 set up
  game.Update();  // the first gameplay frame builds it
}

int BusiestStoryLevel(c_MyApp& app) {
  int best = 1, most = -1;
  // Leaves the app on level 16's data, which is why the caller must set up the wanted level again.
  for (int level = 1; level <= 16; ++level) {
    app.Level = level;
    app.p_GetLevel(level);
    int enemies = 0;
    // Each '4' or '6' in the level's map text counts as one enemy.
    for (char16_t c : app.LevDat.Units()) enemies += c == u'4' || c == u'6';
    // Strict > keeps the lowest level among ties, and most starts at -1 so level 1 wins even with
    // no enemies.
    if (enemies > most) best = level, most = enemies;
  }
  return best;
}

void StepGameplay(c_MyApp& app, unsigned mask) {
  SetButtons(app, mask);
  app.p_Game();
  // Clearing after the call stops the mask from carrying into the next frame.
  SetButtons(app, 0);
}

void HoldControls(GameHarness& game, unsigned mask) {
  const struct {
    unsigned bit;
    int key;
  } keys[] = {{kHoldLeft, 37}, {kHoldRight, 39}, {kHoldJump, 90}, {kHoldUp, 38}};
  for (const auto& k : keys) {
    if (mask & k.bit) {
      game.Press(k.key);
    } else {
      game.Release(k.key);
    }
  }
}

void GameplaySnapshot::Take(const c_MyApp& app) {
  ints_.clear();
  floats_.clear();
#define TAKE_INT(field) ints_.push_back(app.field);
#define TAKE_FLOAT(field) floats_.push_back(app.field);
  GAMEPLAY_INT_FIELDS(TAKE_INT)
  GAMEPLAY_FLOAT_FIELDS(TAKE_FLOAT)
#undef TAKE_INT
#undef TAKE_FLOAT
  cells_.clear();
  // Uses the app's current gw and gh, so the cell count follows the level size at the time of the
  // snapshot.
  ForBuiltCells(app, [&](int i) { cells_.push_back(app.Grid[i]); });
  particles_.assign(app.Part.begin(), app.Part.end());
  level_name_ = app.LevName;
  level_map_ = app.LevDat;
  // The random module's shared seed, so a restored search repeats the same draws.
  seed_ = bb_random_Seed;
}

void GameplaySnapshot::Restore(c_MyApp& app) const {
  size_t next_int = 0, next_float = 0;
#define PUT_INT(field) app.field = ints_[next_int++];
#define PUT_FLOAT(field) app.field = floats_[next_float++];
  GAMEPLAY_INT_FIELDS(PUT_INT)
  GAMEPLAY_FLOAT_FIELDS(PUT_FLOAT)
#undef PUT_INT
#undef PUT_FLOAT
  size_t next_cell = 0;
  // gw and gh were restored above, so this walk covers the same cells, in the same order, that
  // Take saw.
  ForBuiltCells(app, [&](int i) { app.Grid[i] = cells_[next_cell++]; });
  // Writes the saved particles over the start of Part's existing storage.
  std::copy(particles_.begin(), particles_.end(), app.Part.begin());
  app.LevName = level_name_;
  app.LevDat = level_map_;
  bb_random_Seed = seed_;
}
