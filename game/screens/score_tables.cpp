// The score tables: for each game type a top 10 (highest first) and a last
// 10 (newest first) in High. A finished game enters both and the state is
// saved at once. A score must beat an entry to go above it, so a tie goes
// below; the last 10 takes every game, a score of 0 too.
#include "game/screens/screens.h"

namespace {

using screens::kTableLength;
constexpr int kLastTables = 30;  // the last-10 tables follow the three top-10s

}  // namespace

int screens::TopTenPlace(const c_MyApp& app) {
  const int first = (app.GameType - 1) * kTableLength;
  for (int i = 0; i < kTableLength; ++i) {
    if (app.Score > app.High[first + i]) return i;
  }
  return -1;
}

int c_MyApp::p_LoadMenu() {
  int first = (GameType - 1) * kTableLength;
  const int place = screens::TopTenPlace(*this);
  if (place >= 0) {
    for (int i = kTableLength - 1; i > place; --i) High[first + i] = High[first + i - 1];
    High[first + place] = Score;
  }
  ScoreEntered = place >= 0;
  p_GC_PostScore(GameType, High[first]);
  p_GC_Badges();

  first += kLastTables;
  for (int i = kTableLength - 1; i >= 1; --i) High[first + i] = High[first + i - 1];
  High[first] = Score;
  p_Save();
  return 0;
}

// Where a game service would be told the best score and the badges; the
// desktop game has none.
int c_MyApp::p_GC_PostScore(int /*fType*/, int /*fScore*/) { return 0; }
int c_MyApp::p_GC_Badges() { return 0; }
