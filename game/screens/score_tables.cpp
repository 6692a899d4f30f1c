// The score tables: for each game type a top 10 (highest first) and a last
// 10 (newest first) in High. A finished game enters both and the state is
// saved at once. A score must beat an entry to go above it, so a tie goes
// below; the last 10 takes every game, a score of 0 too.
#include "game/myapp.h"

namespace {

constexpr int kTableLength = 10;
constexpr int kLastTables = 30;  // the last-10 tables follow the three top-10s

}  // namespace

int c_MyApp::p_LoadMenu() {
  int first = (GameType - 1) * kTableLength;
  int place = -1;
  for (int i = 0; i < kTableLength && place < 0; ++i) {
    if (Score > High[first + i]) place = i;
  }
  if (place >= 0) {
    for (int i = kTableLength - 1; i > place; --i) High[first + i] = High[first + i - 1];
    High[first + place] = Score;
  }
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
