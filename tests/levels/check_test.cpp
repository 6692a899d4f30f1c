// The level checker: its verdict on every shipped map, the rules it
// applies, each shown failing on a small broken map, and its walk-off and
// running-jump rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/levelcheck/map_rules.h"
#include "tools/levelcheck/map_text.h"
#include "tools/levelcheck/running_jump.h"
#include "tools/levelcheck/walk_off.h"

namespace {

std::string RunChecker(const std::string& arguments, int& status) {
  std::string out;
  FILE* pipe = popen((std::string(WENDLEFOSS_LEVELCHECK) + " " + arguments).c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  status = pclose(pipe);
  return out;
}

TEST(LevelCheck, EveryShippedMapPassesAndMatchesItsReadableFile) {
  int status = -1;
  const std::string out = RunChecker(std::string("--sources ") + WENDLEFOSS_MAP_DIR, status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("18 of 18 maps pass"), std::string::npos) << out;
  EXPECT_EQ(out.find("FAILED"), std::string::npos) << out;
}

TEST(LevelCheck, SaysHowToUseItOnABadArgument) {
  int status = -1;
  const std::string out = RunChecker("--nonsense 2>&1", status);
  EXPECT_NE(status, 0);
  EXPECT_NE(out.find("usage: levelcheck"), std::string::npos) << out;
}

// A small valid ordinary map: walls round it, a floor at the bottom, one key
// and a door standing on the floor.
class Map {
 public:
  Map() : cells_(levels::kMapLength, '0') {
    for (int y = 0; y < levels::kRows; ++y) Put(0, y, '3').Put(31, y, '3');
    for (int x = 1; x < 31; ++x) Put(x, 23, '1');
    Put(10, 22, 'A').Put(20, 21, 'B').Put(21, 21, 'B').Put(20, 22, 'B').Put(21, 22, 'B');
  }
  Map& Put(int x, int y, char c) {
    cells_[static_cast<size_t>(y) * levels::kColumns + x] = c;
    return *this;
  }
  const std::string& text() const { return cells_; }

 private:
  std::string cells_;
};

std::string Problems(const Map& map, levels::MapRole role = levels::MapRole::kOrdinary) {
  std::string all;
  for (const std::string& p : levels::CheckMap(map.text(), role).problems) all += p + "\n";
  return all;
}

TEST(MapRules, TheFixtureIsValid) { EXPECT_EQ(Problems(Map()), ""); }

struct BrokenMap {
  const char* what;
  Map map;
  levels::MapRole role;
  const char* problem;
};

TEST(MapRules, EachBrokenRuleIsReported) {
  const BrokenMap cases[] = {
      {"a gap in the side wall", Map().Put(0, 5, '0'), levels::MapRole::kOrdinary, "no wall at 0,5"},
      {"a hole in the bottom row", Map().Put(7, 23, '0'), levels::MapRole::kOrdinary, "bottom row open"},
      {"a crumbling bottom row", Map().Put(7, 23, '2'), levels::MapRole::kOrdinary, "bottom row open or crumbling"},
      {"no key", Map().Put(10, 22, '0'), levels::MapRole::kOrdinary, "0 keys"},
      {"a key in the keyless map", Map().Put(20, 21, '0').Put(21, 21, '0').Put(20, 22, '0').Put(21, 22, '0'),
       levels::MapRole::kKeyless, "keys in the keyless map"},
      {"a door in the keyless map", Map().Put(10, 22, '0'), levels::MapRole::kKeyless, "a door in the keyless map"},
      {"three door cells", Map().Put(21, 21, '0'), levels::MapRole::kOrdinary, "3 door cells"},
      {"a door in the air",
       Map().Put(20, 21, '0').Put(21, 21, '0').Put(20, 22, '0').Put(21, 22, '0').Put(20, 10, 'B').Put(21, 10, 'B')
           .Put(20, 11, 'B').Put(21, 11, 'B'),
       levels::MapRole::kOrdinary, "door at 20,10 stands on nothing"},
      {"a spike on nothing", Map().Put(5, 10, 'C'), levels::MapRole::kOrdinary, "stands on nothing"},
      {"a spike on a crumbling floor", Map().Put(5, 10, 'C').Put(5, 11, '2'), levels::MapRole::kOrdinary,
       "stands on nothing"},
      {"a spike hanging from nothing", Map().Put(5, 10, 'F'), levels::MapRole::kOrdinary, "hangs from nothing"},
      {"an enemy in the top row", Map().Put(5, 0, '4'), levels::MapRole::kOrdinary, "enemy in the top row"},
      {"a walker that reaches the start", Map().Put(6, 22, '4'), levels::MapRole::kOrdinary,
       "enemy at 6,22 can reach the start cell"},
      {"a dropper that falls onto the start", Map().Put(2, 12, '6'), levels::MapRole::kOrdinary,
       "enemy at 2,12 can reach the start cell"},
      // An enemy moves before it first looks ahead: a wall or a ledge right
      // beside its home cell does not turn it back.
      {"a flyer whose first move takes it through the wall beside it to the start",
       Map().Put(12, 22, 'S').Put(8, 21, '4').Put(9, 21, '3'), levels::MapRole::kSpecial,
       "enemy at 8,21 can reach the start cell"},
      {"a dropper that sinks through the ledge under it onto the start", Map().Put(2, 15, '6').Put(2, 16, '1'),
       levels::MapRole::kOrdinary, "enemy at 2,15 can reach the start cell"},
      {"a start cell in an ordinary map", Map().Put(5, 22, 'S'), levels::MapRole::kOrdinary,
       "a start cell outside the special map"},
      {"a special map without its start", Map(), levels::MapRole::kSpecial, "0 start cells"},
  };
  for (const BrokenMap& c : cases) {
    const std::string found = Problems(c.map, c.role);
    EXPECT_NE(found.find(c.problem), std::string::npos) << c.what << ": " << found;
  }
}

TEST(MapRules, AnEnemyWalledOffFromTheStartIsFine) {
  // The same walker as above, with a wall between it and the start.
  EXPECT_EQ(Problems(Map().Put(6, 22, '4').Put(4, 22, '3').Put(4, 21, '3')), "");
  // A dropper whose shaft ends on a ledge well above the start.
  EXPECT_EQ(Problems(Map().Put(2, 12, '6').Put(2, 16, '1')), "");
}

std::set<int> Span(int first, int last) {
  std::set<int> cells;
  for (int i = first; i <= last; ++i) cells.insert(i);
  return cells;
}

TEST(MapRules, EnemiesAreFollowedAsTheGameMovesThem) {
  // The eye of map 15 lives between two walls of the giant's head, with the
  // head's wall over the cell to its right: its first move takes it there,
  // and from then on the walls turn it back, so it never leaves columns 16
  // and 17 (turning before that first move would send it out through the
  // wall on its left, all the way to column 8).
  std::string map15;
  ASSERT_TRUE(levels::UnpackMap(LevelMapPacked(15), map15));
  ASSERT_EQ(map15[6 * levels::kColumns + 16], '4');
  EXPECT_EQ(levels::EnemyReach(map15, 16, 6), (std::set<int>{16, 17}));

  // The fixtures above: the first move takes the flyer into the wall beside
  // it and the dropper into the ledge under it; past them they patrol to their
  // longest range (the flyer) or to the bottom floor (the dropper), and on the
  // way back the wall or the ledge turns them, so they never come home.
  const Map flyer = Map().Put(12, 22, 'S').Put(8, 21, '4').Put(9, 21, '3');
  EXPECT_EQ(levels::EnemyReach(flyer.text(), 8, 21), Span(8, 16));
  const Map dropper = Map().Put(2, 15, '6').Put(2, 16, '1');
  EXPECT_EQ(levels::EnemyReach(dropper.text(), 2, 15), Span(15, 22));

  EXPECT_TRUE(levels::EnemyReach(flyer.text(), 9, 21).empty());  // no enemy there
}

// A ledge over the bottom floor: seven rows of fall kill, six do not, and
// a crumbling floor or a conveyor under the ledge catches him as a floor.
TEST(WalkOffs, ADropOfSevenRowsOffALedgeEndIsDeadly) {
  auto ledge = [](int row) {
    Map map;
    for (int x = 5; x <= 7; ++x) map.Put(x, row, '1');
    return map;
  };
  const std::vector<levels::WalkOffEdge> deadly = levels::DeadlyWalkOffs(ledge(16).text());
  ASSERT_EQ(deadly.size(), 2u);
  EXPECT_EQ(deadly[0].x, 5);
  EXPECT_EQ(deadly[0].y, 15);
  EXPECT_EQ(deadly[0].side, -1);
  EXPECT_EQ(deadly[0].deepestDrop, 7);
  EXPECT_EQ(deadly[1].x, 7);
  EXPECT_EQ(deadly[1].side, 1);

  EXPECT_TRUE(levels::DeadlyWalkOffs(ledge(17).text()).empty()) << "a drop of six rows";
  EXPECT_EQ(levels::WalkOffEdges(ledge(17).text()).size(), 2u) << "the ends are still edges";
  for (char catcher : {'2', 'D', 'E'}) {
    Map caught = ledge(16);
    for (int x = 1; x <= 11; ++x) caught.Put(x, 19, catcher);
    EXPECT_TRUE(levels::DeadlyWalkOffs(caught.text()).empty()) << "caught by '" << catcher << "'";
  }
  // A hero who holds on drifts past a narrow catch into the deep drop.
  Map narrow = ledge(16);
  narrow.Put(8, 18, '1');
  const std::vector<levels::WalkOffEdge> past = levels::DeadlyWalkOffs(narrow.text());
  ASSERT_EQ(past.size(), 2u);
  EXPECT_EQ(levels::PlayWalkOff(narrow.text(), 7, 15, 1, 2).dies, false) << "a step off lands on the catch";
  EXPECT_EQ(levels::PlayWalkOff(narrow.text(), 7, 15, 1, levels::kHeldThroughout).dies, true);
}

// A floor from column first to last in row.
Map& Shelf(Map& map, int row, int first, int last, char tile = '1') {
  for (int x = first; x <= last; ++x) map.Put(x, row, tile);
  return map;
}

// The running jump off the ledge end at cell (x, y) of map, toward side.
std::optional<levels::RunningJumpEdge> RunningJumpAt(const Map& map, int x, int y, int side) {
  for (const levels::RunningJumpEdge& e : levels::RunningJumpEdges(map.text()))
    if (e.x == x && e.y == y && e.side == side) return e;
  return std::nullopt;
}

// The fall of a running jump is counted from the top of the jump, nearly
// three cells up: off a ledge four rows high it kills where a walk-off does
// not. What lies under the whole flight, or a ceiling that ends the jump,
// decides.
TEST(RunningJumps, OffALedgeFourRowsHighTheyKill) {
  Map low, high, roofed, caught, narrow;
  Shelf(low, 20, 5, 11);                          // three rows over the bottom floor
  Shelf(high, 19, 5, 11);                         // four rows
  Shelf(Shelf(roofed, 19, 5, 11), 16, 5, 14, '3');  // four rows, a wall over the head past the right end
  Shelf(Shelf(caught, 17, 2, 8), 20, 9, 20);      // six rows, three over a floor beyond the whole flight
  Shelf(Shelf(narrow, 17, 2, 8), 20, 9, 13);      // the same floor too short for it
  const struct {
    const char* what;
    const Map& map;
    int x, y, side;
    int drop;  // deepest fatal drop, 0 when none
  } cases[] = {
      {"three rows high", low, 11, 19, 1, 0},
      {"four rows high", high, 11, 18, 1, 4},
      {"a ceiling past the end ends every jump at once", roofed, 11, 18, 1, 0},
      {"a ceiling ending at the ledge's end leaves a jump from the end", roofed, 5, 18, -1, 4},
      {"a catch three rows down under the whole flight", caught, 8, 16, 1, 0},
      {"a catch the flight passes", narrow, 8, 16, 1, 6},
  };
  for (const auto& c : cases) {
    const std::optional<levels::RunningJumpEdge> e = RunningJumpAt(c.map, c.x, c.y, c.side);
    ASSERT_TRUE(e) << c.what;
    EXPECT_EQ(e->deepestDrop, c.drop) << c.what;
    EXPECT_EQ(e->deadlyLeads.empty(), c.drop == 0) << c.what;
  }
  EXPECT_TRUE(levels::DeadlyWalkOffs(high.text()).empty()) << "walking off four rows is safe";

  // Four rows high, every press from a full run-up kills, down to one in
  // the last frame the game takes a jump, three frames after the end; one
  // pressed a whole jump's length before the end comes down on the ledge.
  const std::optional<levels::RunningJumpEdge> off_high = RunningJumpAt(high, 11, 18, 1);
  ASSERT_TRUE(off_high);
  EXPECT_EQ(off_high->startX, 5);
  EXPECT_EQ(off_high->deadlyLeads.front(), -3);
  const levels::LedgeFall back =
      levels::PlayRunningJump(high.text(), *off_high, off_high->PressFrame(32), levels::kHeldThroughout);
  EXPECT_TRUE(back.fell && !back.dies);
  EXPECT_EQ(back.landY, 18);
  // Under the ceiling only a press at the end or after it gets a jump.
  const std::optional<levels::RunningJumpEdge> off_roof = RunningJumpAt(roofed, 5, 18, -1);
  ASSERT_TRUE(off_roof);
  EXPECT_EQ(off_roof->deadlyLeads, (std::vector<int>{-3, -2, -1, 0}));
  // Letting go at once drops him onto the narrow catch; holding on carries
  // him over it.
  const std::optional<levels::RunningJumpEdge> off_narrow = RunningJumpAt(narrow, 8, 16, 1);
  ASSERT_TRUE(off_narrow);
  const int at_end = off_narrow->PressFrame(0);
  const levels::LedgeFall let_go = levels::PlayRunningJump(narrow.text(), *off_narrow, at_end, 0);
  EXPECT_TRUE(let_go.fell && !let_go.dies);
  EXPECT_EQ(let_go.landY, 19);
  EXPECT_TRUE(levels::PlayRunningJump(narrow.text(), *off_narrow, at_end, levels::kHeldThroughout).dies);
}

// The search goes on from saved plays instead of playing each press and
// hold from the start; on a ledge whose run-up rides a conveyor and
// weakens a crumbling floor it must find what each play finds.
TEST(RunningJumps, TheSearchFindsWhatEachPlayFinds) {
  Map map;
  Shelf(Shelf(map, 19, 5, 8, 'E'), 19, 9, 11, '2');  // four rows high
  for (int side : {-1, 1}) {
    const std::optional<levels::RunningJumpEdge> e = RunningJumpAt(map, side < 0 ? 5 : 11, 18, side);
    ASSERT_TRUE(e) << side;
    int deepest = 0;
    std::vector<int> leads;
    // Every press up to the last the game takes, and some it no longer does.
    for (int press = 1; press <= e->leaveFrame + 5; ++press) {
      bool kills = false;
      for (int hold = 0; hold <= levels::kLongestHold + 1; ++hold) {
        const levels::LedgeFall fall = levels::PlayRunningJump(
            map.text(), *e, press, hold > levels::kLongestHold ? levels::kHeldThroughout : hold);
        if (fall.dies) deepest = std::max(deepest, fall.landY - e->y);
        kills = kills || fall.dies;
      }
      if (kills) leads.insert(leads.begin(), e->leaveFrame - 1 - press);
    }
    EXPECT_EQ(e->deepestDrop, deepest) << side;
    EXPECT_EQ(e->deadlyLeads, leads) << side;
    EXPECT_GT(deepest, 0) << side;
  }
  EXPECT_EQ(levels::DescribePresses({-3, -2, -1, 0, 1, 2, 5}), "0-2, 5 frames before the end, 1-3 after it");
}

TEST(MapText, PackedMapsUnpackAsTheGameReadsThem) {
  std::string unpacked;
  ASSERT_TRUE(levels::UnpackMap("A3d0B3", unpacked));
  EXPECT_EQ(unpacked, "3" + std::string(30, '0') + "33");
  ASSERT_TRUE(levels::UnpackMap("B  A3", unpacked));  // a blank after a count letter is the value
  EXPECT_EQ(unpacked, "  3");
  EXPECT_FALSE(levels::UnpackMap("A3B", unpacked));  // ends on a count letter

  const std::string map = Map().Put(3, 3, 'S').text();
  ASSERT_TRUE(levels::UnpackMap(levels::PackMap(map), unpacked));
  EXPECT_EQ(unpacked, map);
}

}  // namespace
