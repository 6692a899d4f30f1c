// The credit text and its scroller, the credits card, and the badge texts,
// panel and pop-ups.
#include <gtest/gtest.h>

#include <set>

#include "game/screens/screens.h"
#include "tests/screens/screens_fixture.h"

namespace {

using CreditsOnTheMenu = OnTheMenu;
using BadgesOnTheMenu = OnTheMenu;

TEST(Credits, ThirtyNineLinesEndingInEndAndNoneNamesAnAddressOutsideTheReservedDomains) {
  GameHarness game;
  game.Boot();
  // Index 0 is an empty line and index 38 is "End", so 38 lines come before the closing one.
  ASSERT_EQ(bb_QLV_CreditText.Length(), 39);
  EXPECT_EQ(bb_QLV_CreditText[0].ToUtf8(), "");
  EXPECT_EQ(bb_QLV_CreditText[38].ToUtf8(), "End");
  for (int i = 0; i < 39; ++i) {
    const std::string line = bb_QLV_CreditText[i].ToUtf8();
    // rfind from position 0 matches only at the start, so only lines that begin with the prefix
    // are checked.
    if (line.rfind("www.", 0) == 0) {
      EXPECT_EQ(line.substr(line.size() - 8), ".example") << line;
    }
  }
}

// The scroller passes through all 38 lines before "End" and starts again
// from the first, never showing "End".
TEST(Credits, TheScrollerWrapsWithoutShowingEnd) {
  GameHarness game;
  game.Boot();
  c_MyApp& app = game.app();
  std::set<int> reference_lines;
  // Each pass clears the queue, scrolls and draws once, so the text check sees only that update's
  // lines.
  for (int update = 0; update < 2 * 39 * 54; ++update) {
    app.p_CLS2D(0, 0, 0, 1);
    screens::ScrollCredits(app, 0);
    screens::DrawCreditLines(app, 100, 200);
    ASSERT_EQ(QueuedText(game).find("End"), std::string::npos) << "at update " << update;
    // The counter modulo 38 maps onto the lines before "End"; collecting every residue shows each
    // of the 38 was reached.
    reference_lines.insert(app.credscrB % 38);
  }
  // More than 76 (2 x 38) means the counter went round the list twice.
  EXPECT_GT(app.credscrB, 76);  // twice round
  EXPECT_EQ(reference_lines.size(), 38u);
}

TEST_F(CreditsOnTheMenu, TheInformationPanelScrollsFasterWhileDownIsHeld) {
  app.BadgesOn = 1;
  game.Run(10);
  EXPECT_NEAR(app.credscrA, -3.0f, 1e-4f);
  game.Press(kKeyDown);
  game.Run(5);
  // credscrA plus 16 times credscrB gives one position from the offset and the whole-line count;
  // five held updates move it from -3 to -12, three times the idle rate.
  EXPECT_NEAR(app.credscrA + 16.0f * app.credscrB, -12.0f, 1e-3f);
  EXPECT_EQ(app.BadgesOn, 1);  // down does not close it
  Tap(game, kKeyZ);
  EXPECT_EQ(app.BadgesOn, 0);
}

TEST_F(CreditsOnTheMenu, TheCardFadesInAndClosesOnAClick) {
  app.CreditsOn = 1;
  game.Run(40);
  // The fade counter stops at 30, although 40 updates ran.
  EXPECT_EQ(app.CreditsIn, 30);
  EXPECT_TRUE(FindRecord(game, 91, 0).has_value());
  Click(game, 320, 240);
  EXPECT_EQ(app.CreditsOn, 0);
  // The click is taken by the card and does not reach the menu behind it.
  EXPECT_EQ(app.GameMode, kModeTitle) << "the click did not also start a game";
  game.Run(30);
  EXPECT_EQ(app.CreditsIn, 0);
  EXPECT_FALSE(FindRecord(game, 91, 0).has_value());
}

TEST(Badges, OnlyTheTestBadgeHasANameAndADetail) {
  GameHarness game;
  game.Boot();
  c_MyApp& app = game.app();
  const struct {
    int badge;
    const char* name;
    const char* detail;
  } cases[] = {
      {0, "Test Badge", "This is a Test Badge which has no purpose."},
      {1, "", ""},
      {5, "", ""},
      {255, "", ""},
      {-1, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.badge);
    // Any number other than 0, negative or past the range, gives empty text.
    EXPECT_EQ(app.p_BadgeName(c.badge).ToUtf8(), c.name);
    EXPECT_EQ(app.p_BadgeDetail(c.badge).ToUtf8(), c.detail);
  }
  // The id joins the name and the detail with a '|'.
  EXPECT_EQ(app.p_BadgeID(0).ToUtf8(), "Test Badge|This is a Test Badge which has no purpose.");
}

TEST_F(BadgesOnTheMenu, ThePanelShowsItsTwoRectanglesAndScrollsNoHigherThanTheTop) {
  app.BadgesOn = 1;
  game.Run(1);
  const std::vector<std::vector<float>> rects = RecordsOf(game, kDrawRect);
  ASSERT_GE(rects.size(), 2u);
  // The last two rectangles are the frame and its inner box; index 1 is x, 4 the width and 10 the
  // first colour value.
  const std::vector<float>& frame = rects[rects.size() - 2];
  const std::vector<float>& inner = rects.back();
  EXPECT_FLOAT_EQ(frame[1], 64);
  EXPECT_FLOAT_EQ(frame[4], 512);
  EXPECT_EQ(frame[10], 255);
  EXPECT_FLOAT_EQ(inner[1], 76.8f);
  EXPECT_EQ(inner[10], 100);

  game.Press(kKeyUp);
  game.Run(10);
  EXPECT_EQ(app.BadgesAimScr, -160);
  game.Release(kKeyUp);
  game.Press(kKeyDown);
  game.Run(30);
  // Down brings both the aim and the actual scroll back to 0, and neither goes past it.
  EXPECT_EQ(app.BadgesAimScr, 0);
  EXPECT_EQ(app.BadgesScr, 0);
}

TEST_F(BadgesOnTheMenu, APopUpSlidesInRestsAndSlidesOutOverFourSeconds) {
  app.BadgeGet[0] = 0;
  app.BadgeTick[0] = 1;
  // The pop-up is found by its 160 x 32 size and its y of 480 - 34; -1000 means none was drawn.
  auto box_x = [&] {
    for (const std::vector<float>& r : RecordsOf(game, kDrawRect)) {
      if (r[4] == 160 && r[5] == 32 && r[2] == 480 - 34) return r[1];
    }
    return -1000.0f;
  };
  game.Run(1);
  EXPECT_EQ(box_x(), -128);  // tick 2
  game.Run(8);
  EXPECT_EQ(box_x(), 0);  // in after 10 ticks
  game.Run(220);
  EXPECT_EQ(box_x(), 0);
  game.Run(10);
  EXPECT_EQ(box_x(), -160);  // tick 240: out but for one step
  EXPECT_NE(QueuedText(game).find("TestBadge"), std::string::npos);
  game.Run(1);
  // Between ticks 240 and 241 the box moves 16 further left, and then its tick goes back to 0.
  EXPECT_EQ(box_x(), -176);  // tick 241 is still drawn, then the slot is free
  EXPECT_EQ(app.BadgeTick[0], 0);
  game.Run(1);
  EXPECT_EQ(box_x(), -1000);
}

}  // namespace
