// Game over: entering a finished game's score into the top-10 and last-10
// tables, the place shown in the overlay, the closing words and the
// overlay's timeline.
#include <gtest/gtest.h>

#include <array>

#include "tests/screens/screens_fixture.h"

namespace {

using Table = std::array<int, 10>;

Table TopOf(const c_MyApp& app, int type) {
  Table t;
  for (int i = 0; i < 10; ++i) t[i] = app.High[(type - 1) * 10 + i];
  return t;
}
Table LastOf(const c_MyApp& app, int type) {
  Table t;
  for (int i = 0; i < 10; ++i) t[i] = app.High[30 + (type - 1) * 10 + i];
  return t;
}
void SetTables(c_MyApp& app, int type, const Table& top, const Table& last) {
  for (int i = 0; i < 10; ++i) {
    app.High[(type - 1) * 10 + i] = top[i];
    app.High[30 + (type - 1) * 10 + i] = last[i];
  }
}

const Table kLast = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
const Table kFull = {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100};

TEST(ScoreTables, AFinishedGameEntersBothTablesOfItsTypeAndSaves) {
  const struct {
    int type, score;
    Table top, top_after, last_after;
  } cases[] = {
      // A tie goes below the entries it ties with; the last zero drops out.
      {1, 300, {500, 300, 300}, {500, 300, 300, 300}, {300, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      // 0 beats no empty slot, but the last 10 takes it.
      {2, 0, {}, {}, {0, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      // Below all ten: only the last 10 moves.
      {3, 50, kFull, kFull, {50, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {1, 2000, kFull, {2000, 1000, 900, 800, 700, 600, 500, 400, 300, 200}, {2000, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {2, 100, kFull, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}, {100, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " score " << c.score);
    GameHarness game;
    OnTitleMenu(game);
    c_MyApp& app = game.app();
    for (int type = 1; type <= 3; ++type) SetTables(app, type, kFull, kLast);
    SetTables(app, c.type, c.top, kLast);
    app.GameType = c.type;
    app.Score = c.score;
    app.GameMode = kModeGameEnded;
    game.Update();
    EXPECT_EQ(app.GameMode, kModeTitle);
    EXPECT_EQ(TopOf(app, c.type), c.top_after);
    EXPECT_EQ(LastOf(app, c.type), c.last_after);
    for (int type = 1; type <= 3; ++type) {
      if (type == c.type) continue;
      EXPECT_EQ(TopOf(app, type), kFull) << "type " << type << " untouched";
      EXPECT_EQ(LastOf(app, type), kLast);
    }
    // The saved tables are the new ones: a load after wiping brings them back.
    for (int i = 0; i < 60; ++i) app.High[i] = -1;
    app.p_Load();
    EXPECT_EQ(TopOf(app, c.type), c.top_after);
    EXPECT_EQ(LastOf(app, c.type), c.last_after);
  }
}

using GameOver = InAGame;

TEST_F(GameOver, TheOverlayRunsNinetyUpdatesThenTheScoreIsEnteredAndItFadesOverTheMenu) {
  SetTables(app, 1, {500, 300, 300}, kLast);
  app.Score = 300;
  app.EndofGame = 1;
  game.Run(30);
  EXPECT_EQ(app.Ending, 30);
  std::string text = QueuedText(game);
  EXPECT_NE(text.find("GAME"), std::string::npos) << text;
  EXPECT_NE(text.find("OVER"), std::string::npos) << text;
  EXPECT_NE(text.find("NewHighscore2nd"), std::string::npos) << text;
  // The words have met at 0.45 and 0.55 of the height.
  const auto g = FindRecord(game, app.Q_Font, 'G' - 32);
  const auto v = FindRecord(game, app.Q_Font, 'V' - 32);
  ASSERT_TRUE(g && v);
  EXPECT_EQ((*g)[2], 216);
  EXPECT_EQ((*v)[2], 264);

  game.Run(59);
  EXPECT_EQ(app.GameMode, kModePlaying);
  EXPECT_EQ(app.High[3], 0) << "not entered yet";
  game.Run(1);
  EXPECT_EQ(app.GameMode, kModeGameEnded);
  EXPECT_EQ(app.Ending, 71);
  game.Run(1);
  EXPECT_EQ(app.GameMode, kModeTitle);
  EXPECT_EQ(app.High[3], 300);
  EXPECT_EQ(app.Ending, 69);
  game.Run(34);
  EXPECT_EQ(app.Ending, 1);
  text = QueuedText(game);
  EXPECT_NE(text.find("NewHighscore2nd"), std::string::npos) << "still 2nd after the entry: " << text;
  game.Run(1);  // drawn a last time at 1
  EXPECT_EQ(app.Ending, 0);
  game.Run(1);
  EXPECT_EQ(QueuedText(game).find("GAME"), std::string::npos) << QueuedText(game);
}

// The overlay's banner while the game ends and while it fades over the menu
// after the entry: shown only for a score that enters the top 10, and then
// at the place of the entry it ties with, if it ties one.
TEST(GameOverBanner, ShowsOnlyForAScoreThatEntersAndATieAtTheEntryItTies) {
  const struct {
    Table top;
    int score;
    const char* place;  // "" for no banner
  } cases[] = {
      {{}, 0, ""},  // 0 beats no empty slot
      {{}, 1, "1st!"},
      {{500, 300}, 300, "2nd"},  // goes in 3rd, below the 300 it ties
      {{500, 300, 300}, 300, "2nd"},
      {{500, 300, 300}, 500, "1st!"},
      {kFull, 1000, "1st!"},
      {kFull, 850, "3rd"},
      {kFull, 600, "5th"},
      {kFull, 650, "5th"},
      {kFull, 101, "10th"},
      {kFull, 100, ""},  // ties with the tenth: enters nowhere
      {kFull, 50, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "score " << c.score << " against " << c.top[0] << ", " << c.top[1]);
    GameHarness game;
    OnTitleMenu(game);
    StartFromMenu(game);
    c_MyApp& app = game.app();
    SetTables(app, 1, c.top, kLast);
    app.Score = c.score;
    app.EndofGame = 1;
    const std::string banner = *c.place ? std::string("NewHighscore") + c.place : "";
    game.Run(30);
    std::string text = QueuedText(game);
    EXPECT_EQ(text.substr(text.find("OVER") + 4), banner) << "while the game ends: " << text;
    game.Run(62);  // entered, and the menu drawn under the fading overlay
    ASSERT_EQ(app.GameMode, kModeTitle);
    ASSERT_GT(app.Ending, 0);
    text = QueuedText(game);
    EXPECT_EQ(text.substr(text.find("OVER") + 4), banner) << "over the menu: " << text;
  }
}

TEST_F(GameOver, WellDoneOnlyAfterTheLastStoryLevel) {
  const struct {
    int type, level;
    const char* first;
    const char* second;
  } cases[] = {{2, 17, "WELL", "DONE"}, {2, 16, "GAME", "OVER"}, {1, 17, "GAME", "OVER"}, {3, 30, "GAME", "OVER"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " level " << c.level);
    app.GameType = c.type;
    app.Level = c.level;
    app.EndofGame = 1;
    app.Ending = 0;
    game.Run(20);
    const std::string text = QueuedText(game);
    EXPECT_NE(text.find(std::string(c.first) + c.second), std::string::npos) << text;
  }
}

TEST_F(GameOver, AScoreBelowTheTopTenShowsNoPlace) {
  SetTables(app, 1, kFull, kLast);
  app.Score = 10;
  app.EndofGame = 1;
  game.Run(30);
  const std::string text = QueuedText(game);
  EXPECT_NE(text.find("GAMEOVER"), std::string::npos) << text;
  EXPECT_EQ(text.find("Highscore"), std::string::npos) << text;
}

}  // namespace
