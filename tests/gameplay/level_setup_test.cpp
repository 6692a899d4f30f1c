// Level maps and set-up: the unpacker, the map table, the tile questions,
// and the seeded set-up of the first levels of each game type. The expected
// set-up values were worked out from the generator's rule (seed x 1664525 +
// 1013904223, top 24 bits over 2^24, single precision) and the order of
// draws, apart from the program.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/gameplay/level_maps.h"
#include "modules/marmox/random.h"
#include "tests/gameplay/fixture.h"

namespace {

std::string Utf8(const String& s) { return s.ToUtf8(); }

}  // namespace

TEST(LevelMaps, UnpackerCases) {
  GameHarness game;
  c_MyApp& app = game.app();
  const struct {
    const char* packed;
    std::string unpacked;
  } cases[] = {
      {"A3d0B3", "3" + std::string(30, '0') + "33"},
      {"A1 B2", "122"},                     // a blank between groups is skipped
      {"A15B2", "122"},                     // so is a digit
      {"C ", "   "},                        // a blank after a count letter is the value
      {"Z1", std::string(26, '1')},
      {"[x", std::string(21, 'x')},         // codes 91..96 count 21..26
      {"`y", std::string(26, 'y')},
      {"a0", std::string(27, '0')},
      {"z0", std::string(52, '0')},
      {"{A2", "2"},                         // above 'z': skipped
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8(app.p_Quabrunch(c.packed)), c.unpacked) << c.packed;
}

TEST(LevelMaps, TableSharesMapsAsNumbered) {
  GameHarness game;
  c_MyApp& app = game.app();
  const struct {
    int number, slot;
  } cases[] = {{0, 0}, {16, 0}, {1, 1}, {15, 15}, {17, 16}, {40, 16}, {62, 16},
               {63, 17}, {64, 17}, {-1, 17}, {1000, 17}};
  for (const auto& c : cases) EXPECT_EQ(app.p_GetLevDat(c.number), String(LevelMapPacked(c.slot))) << c.number;
  for (int slot = 0; slot < 18; ++slot) {
    EXPECT_EQ(app.p_Quabrunch(LevelMapPacked(slot)).Length(), 1024) << "slot " << slot;
  }
}

TEST(LevelMaps, FloorsAndWalls) {
  GameHarness game;
  c_MyApp& app = game.app();
  for (int kind = 0; kind <= 15; ++kind) {
    const bool floor = kind == 1 || kind == 2 || kind == 3 || kind == 13 || kind == 14;
    EXPECT_EQ(app.p_isFloor(kind, 1), floor ? 1 : 0) << kind;
    EXPECT_EQ(app.p_isSolid(kind, 1), kind == 3 ? 1 : 0) << kind;
  }
}

struct SetUpCase {
  int game_type, level;
  int ink, floor, key, kill, door, map;
  const char* title;
  int air, bad_ink;
  // The first enemy built (bottom row first): sprite row, phase, speed, range.
  int row, phase, speed, range;
};

std::string CaseName(const SetUpCase& c) {
  const char* types[] = {"", "Endless", "Story", "Survivor"};
  return std::string(types[c.game_type]) + std::to_string(c.level);
}

void PrintTo(const SetUpCase& c, std::ostream* os) { *os << CaseName(c); }

class SeededSetUp : public testing::TestWithParam<SetUpCase> {};

TEST_P(SeededSetUp, MatchesTheSeededDraws) {
  const SetUpCase& want = GetParam();
  FixtureGame game(want.game_type);
  c_MyApp& app = game.app();
  app.Level = want.level;
  bb_random_Seed = 99;  // whatever came before does not matter
  app.p_GetLevel(want.level);
  EXPECT_EQ(app.LevInk, want.ink);
  EXPECT_EQ(app.LevFloor, want.floor);
  EXPECT_EQ(app.LevKey, want.key);
  EXPECT_EQ(app.LevKill, want.kill);
  EXPECT_EQ(app.LevDoor, want.door);
  EXPECT_EQ(app.LevImg, want.map);
  EXPECT_EQ(Utf8(app.LevName), want.title);
  EXPECT_EQ(app.Air, want.air);
  EXPECT_EQ(app.AirMax, want.air);
  EXPECT_EQ(app.BadInk, want.bad_ink);
  EXPECT_EQ(app.GameStage, 1);
  EXPECT_EQ(app.LevelLoading, 1);
  EXPECT_EQ(app.LevDat, app.p_Quabrunch(app.p_GetLevDat(want.map)));

  // The enemies: a flyer over the floor's gap, a walker on a floor and a
  // second flyer, built bottom row first.
  Room room;
  room.Put(5, 23, "0").Put(5, 22, "4").Put(9, 21, "1").Put(9, 20, "4").Put(12, 4, "6");
  game.Load(room);
  const int flyer = (22 * 64 + 5) * 10, walker = (20 * 64 + 9) * 10, dropper = (4 * 64 + 12) * 10;
  // The phase has moved on by one frame's speed.
  EXPECT_EQ(app.Grid[flyer + 0], 4);
  EXPECT_EQ(app.Grid[flyer + 1], want.row);
  EXPECT_EQ(app.Grid[flyer + 2], (want.phase + want.speed) % 32);
  EXPECT_EQ(app.Grid[flyer + 3], want.bad_ink);
  EXPECT_EQ(app.Grid[flyer + 5], want.speed);
  EXPECT_EQ(app.Grid[flyer + 7], want.range);
  EXPECT_EQ(app.Grid[walker + 0], 5);
  EXPECT_EQ(app.Grid[walker + 3], want.bad_ink % 7 + 1) << "enemies take consecutive colours";
  EXPECT_EQ(app.Grid[dropper + 0], 6);
  EXPECT_EQ(app.Grid[dropper + 3], (want.bad_ink + 1) % 7 + 1);
}

INSTANTIATE_TEST_SUITE_P(
    FirstLevels, SeededSetUp,
    testing::Values(SetUpCase{1, 1, 6, 41, 1, 2, 7, 8, "(1) Endless Nights", 4185, 1, 13, 27, 2, 112},
                    SetUpCase{2, 1, 2, 15, 1, 1, 4, 1, "(1) Obbin's Adventure Begins", 3585, 3, 9, 10, 2, 96},
                    SetUpCase{3, 1, 6, 36, 1, 1, 2, 7, "(1) Born Survivor", 3175, 5, 13, 24, 2, 96},
                    SetUpCase{1, 2, 2, 26, 1, 2, 1, 15, "(2) Endless Days", 4170, 3, 9, 17, 2, 112},
                    SetUpCase{2, 2, 5, 0, 1, 1, 6, 2, "(2) The Ladder of Hopelessness", 3570, 4, 13, 0, 2, 96},
                    SetUpCase{3, 2, 2, 21, 1, 1, 4, 14, "(2) Eye of the Tiger", 3150, 6, 9, 14, 2, 96},
                    // Endless level 9: the special map, red, floor frame 0.
                    SetUpCase{1, 9, 1, 0, 1, 1, 6, 64, "(9) Central Cavern", 4065, 3, 11, 11, 1, 80}),
    [](const testing::TestParamInfo<SetUpCase>& info) { return CaseName(info.param); });

TEST(LevelSetUp, WalkerSpriteRowIsDrawnAfterItsOtherSlots) {
  // Story level 1: the first enemy is a walker when it stands on a floor.
  FixtureGame game(2);
  c_MyApp& app = game.app();
  game.Load(Room().Put(5, 22, "4"));
  const int walker = (22 * 64 + 5) * 10;
  EXPECT_EQ(app.Grid[walker + 0], 5);
  EXPECT_EQ(app.Grid[walker + 1], 4);
  EXPECT_EQ(app.Grid[walker + 7], 96);
}

TEST(LevelSetUp, EndlessNineStartsOnTheMapsStartCell) {
  FixtureGame game(1);
  c_MyApp& app = game.app();
  app.Level = 9;
  app.p_GetLevel(9);
  const std::u16string map = app.LevDat.Units();
  const size_t start = map.find(u'S');
  ASSERT_NE(start, std::u16string::npos);
  StepGameplay(app, 0);
  EXPECT_EQ(app.px, static_cast<int>(start % 32));
  EXPECT_EQ(app.py, static_cast<int>(start / 32));
  EXPECT_EQ(app.Grid[(app.py * 64 + app.px) * 10], 0) << "the start cell is left empty";
}

TEST(LevelSetUp, AirByGameTypeAndLevel) {
  FixtureGame game(2);
  c_MyApp& app = game.app();
  const struct {
    int type, level, air;
  } cases[] = {{2, 1, 3585}, {2, 80, 2400}, {2, 100, 2400}, {3, 1, 3175}, {3, 48, 2000},
               {3, 60, 2000}, {1, 1, 4185}, {1, 93, 2805}, {1, 94, 2800}};
  for (const auto& c : cases) {
    app.GameType = c.type;
    app.Level = c.level;
    app.p_GetLevel(c.level);
    EXPECT_EQ(app.Air, c.air) << c.type << "/" << c.level;
  }
}

TEST(LevelSetUp, StoryLevelSeventeenEndsTheGameInItsFirstFrame) {
  FixtureGame game(2);
  c_MyApp& app = game.app();
  app.Level = 17;
  app.p_GetLevel(17);
  EXPECT_EQ(Utf8(app.LevName), "(17) Congratulations!");
  EXPECT_EQ(app.LevImg, 17);
  EXPECT_EQ(app.EndofGame, 0);
  StepGameplay(app, 0);
  EXPECT_EQ(app.EndofGame, 1);
  // Out of the story's range the title stays the placeholder.
  app.Level = 18;
  app.p_GetLevel(18);
  EXPECT_EQ(Utf8(app.LevName), "(18) This is Something...");
}

TEST(LevelSetUp, SameTypeAndLevelGiveTheSameLevel) {
  FixtureGame game(3);
  c_MyApp& app = game.app();
  app.Level = 4;
  app.p_GetLevel(4);
  StepGameplay(app, 0);
  const std::vector<int> first(app.Grid.begin(), app.Grid.end());
  const std::string title = Utf8(app.LevName);
  for (int i = 0; i < 50; ++i) StepGameplay(app, kHoldRight);
  bb_random_Seed = 12345;
  app.p_GetLevel(4);
  StepGameplay(app, 0);
  EXPECT_EQ(Utf8(app.LevName), title);
  // Enemies and keys back where they began (the enemies then take one step).
  int differing = 0;
  for (int i = 0; i < 40960; i += 10) differing += app.Grid[i] != first[i];
  EXPECT_EQ(differing, 0);
}
