// The saved state through the whole game: what start-up reads from
// "./.marmoxstate", the status lines it writes, and the text a suspend
// leaves there.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/textstate/state_pieces.h"
#include "tests/support/game_harness.h"

namespace {

// Starts a game on the given state file; returns its console lines.
std::string BootOn(GameHarness& game, const std::string* state) {
  // With a null state no file is written, so start-up finds none.
  if (state) game.WriteState(*state);
  // Start-up's status lines go to standard output, and this capture returns them.
  testing::internal::CaptureStdout();
  game.Boot();
  return testing::internal::GetCapturedStdout();
}

// Something in every saved table, as a long career would leave them.
void FillTables(c_MyApp& app) {
  app.Set[5] = 3;
  app.Set[10] = 200;
  app.Set[13] = 1;
  app.Set[24] = -77;
  app.Badge[0] = app.Badge[31] = app.Badge[100] = app.Badge[255] = true;
  // The values fall by 9973 from 1000000, so all 60 differ; for example, High[59] is 1000000 -
  // 588407 = 411593.
  for (int i = 0; i < 60; ++i) app.High[i] = 1000000 - i * 9973;
  app.High[60] = 123;  // past the saved tables
}

TEST(SavedState, AFreshStartKeepsTheDefaultsAndSavesThemExactly) {
  GameHarness game;
  EXPECT_EQ(BootOn(game, nullptr), "");  // no file: no status line
  c_MyApp& app = game.app();
  for (int n = 0; n < 25; ++n) {
    // Defaults: Set[5] 1, Set[10] and Set[11] 64, Set[12] 10, Set[14] 1, and 0 everywhere else.
    const int expected = n == 5 ? 1 : n == 10 || n == 11 ? 64 : n == 12 ? 10 : n == 14 ? 1 : 0;
    EXPECT_EQ(app.Set[n], expected) << "Set[" << n << "]";
  }
  for (bool badge : app.Badge) EXPECT_FALSE(badge);
  for (int score : app.High) EXPECT_EQ(score, 0);

  // Suspend writes the state file, and the text must match the fresh defaults exactly.
  game.Suspend();
  EXPECT_EQ(game.StateText(), FreshStateText());
}

// The state file a run with full tables leaves behind.
std::string SavedByAFullRun() {
  GameHarness first;
  first.Boot();
  FillTables(first.app());
  // Saves directly, without a suspend, so the state text is exactly what p_Save wrote.
  first.app().p_Save();
  return first.StateText();
}

TEST(SavedState, WhatOneRunSavesTheNextRunLoads) {
  const std::string saved = SavedByAFullRun();
  EXPECT_EQ(SplitState(saved).size(), 99u);
  GameHarness second;
  EXPECT_EQ(BootOn(second, &saved),
            "Settings Loaded\nBadges Loaded\nHighscore 0 Loaded\nHighscore 1 Loaded\nHighscore 2 Loaded\n");
  c_MyApp& app = second.app();
  EXPECT_EQ(app.Set[5], 3);
  EXPECT_EQ(app.Set[10], 200);
  EXPECT_EQ(app.Set[24], -77);
  for (int b = 0; b < 256; ++b) EXPECT_EQ(app.Badge[b], b == 0 || b == 31 || b == 100 || b == 255) << b;
  for (int i = 0; i < 60; ++i) EXPECT_EQ(app.High[i], 1000000 - i * 9973) << i;
  EXPECT_EQ(app.High[60], 0);
}

// Each damaged file loads what is intact and says which section failed.
struct DamageCase {
  const char* name;
  void (*damage)(std::vector<std::string>& pieces);
  const char* lines;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Settings sit in pieces 0..24 with their check at 25, and a cut at 36 still loads all the badges;
// piece 60 falls in the second high-score table, so only that table fails.
const DamageCase kDamageCases[] = {
    {"ScoreOfGameTypeTwo", [](auto& p) { p[60] = "5"; },
     "Settings Loaded\nBadges Loaded\nHighscore 0 Loaded\nHighscore 1 Checksum Invalid\nHighscore 2 Loaded\n"},
    {"SettingsCheck", [](auto& p) { p[25] = "0"; },
     "Settings Checksum Invalid\nBadges Loaded\nHighscore 0 Loaded\nHighscore 1 Loaded\nHighscore 2 Loaded\n"},
    // 2^32 + 3 in place of sound mode 3: read as 0, not wrapped to 3.
    {"OverflowingSetting", [](auto& p) { p[5] = "4294967299"; },
     "Settings Checksum Invalid\nBadges Loaded\nHighscore 0 Loaded\nHighscore 1 Loaded\nHighscore 2 Loaded\n"},
    {"BadgeWordNotANumber", [](auto& p) { p[26] = "x"; },
     "Settings Loaded\nBadge Checksum Invalid\nHighscore 0 Loaded\nHighscore 1 Loaded\nHighscore 2 Loaded\n"},
    {"CutAfterTheBadges", [](auto& p) { p.resize(36); }, "Settings Loaded\nBadges Loaded\n"},
    {"TwentyFivePieces", [](auto& p) { p.resize(25); }, "Badge Checksum Invalid\n"},
};

class SavedStateDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(SavedStateDamage, LoadsTheIntactSections) {
  std::vector<std::string> pieces = SplitState(SavedByAFullRun());
  // Damages the pieces before they are joined again, so the file keeps the separators the loader
  // expects.
  GetParam().damage(pieces);
  const std::string damaged = JoinState(pieces);
  GameHarness game;
  const std::string lines = BootOn(game, &damaged);
  EXPECT_EQ(lines, GetParam().lines);

  c_MyApp& app = game.app();
  // Expectations follow the printed lines, so each case also checks that the console's report
  // agrees with the tables.
  const bool settings = lines.find("Settings Loaded") != std::string::npos;
  // A rejected settings section leaves the defaults, 1 and 64.
  EXPECT_EQ(app.Set[5], settings ? 3 : 1);
  EXPECT_EQ(app.Set[10], settings ? 200 : 64);
  EXPECT_EQ(app.Badge[31], lines.find("Badges Loaded") != std::string::npos);
  for (int r = 0; r < 3; ++r) {
    const bool loaded = lines.find("Highscore " + std::to_string(r) + " Loaded") != std::string::npos;
    // Two sample scores per table r, at 10r+4 and 30+10r (4 and 30 for r 0), must hold the full
    // run's values when that table's line says Loaded and 0 otherwise.
    EXPECT_EQ(app.High[10 * r + 4], loaded ? 1000000 - (10 * r + 4) * 9973 : 0) << "table " << r;
    EXPECT_EQ(app.High[30 + 10 * r], loaded ? 1000000 - (30 + 10 * r) * 9973 : 0) << "table " << r;
  }
}

// Each case's name becomes its test-name suffix.
INSTANTIATE_TEST_SUITE_P(Files, SavedStateDamage, testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SavedState, ACheckedSoundModeOutsideTheFourModesBecomesMusicAndEffects) {
  std::vector<std::string> pieces = SplitState(FreshStateText());
  pieces[5] = "7";
  // The check moves by -5 + 35 as the value changes from 1 to 7, so only the range rule can reject
  // the value.
  pieces[25] = std::to_string(1483 - 5 + 7 * 5);  // a valid check for it
  const std::string text = JoinState(pieces);
  GameHarness game;
  EXPECT_EQ(BootOn(game, &text).substr(0, 16), "Settings Loaded\n");
  // A value that passes the check but lies outside the four modes is replaced by 1.
  EXPECT_EQ(game.app().Set[5], 1);
}

TEST(SavedState, AHostileFileStartsTheGameOnDefaults) {
  std::string binary;
  // 131 is odd, so each run of 256 bytes covers every byte value once.
  for (int i = 0; i < 5000; ++i) binary += static_cast<char>((i * 131 + 7) % 256);
  const std::string files[] = {binary, std::string(60000, '|'), std::string(60000, '9'), "\xEF\xBB\xBF-|-|-|"};
  for (const std::string& file : files) {
    // Each harness is destroyed before the next one is made, which keeps to one harness at a time.
    GameHarness game;
    BootOn(game, &file);
    c_MyApp& app = game.app();
    EXPECT_GE(app.Set[5], 0);
    EXPECT_LE(app.Set[5], 3);
    EXPECT_EQ(app.Set[14], 1);
    // Loads fully before the suspend, so the saved file comes from a running game.
    game.RunUntilLoaded();
    game.Suspend();
    EXPECT_EQ(SplitState(game.StateText()).size(), 99u);  // and saves a whole state over it
  }
}

}  // namespace
