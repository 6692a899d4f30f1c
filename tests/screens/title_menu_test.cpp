// The title menu: the wheel's keys, taps and drags, starting each game
// type, the score lists' length, quitting, and the options state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tests/screens/screens_fixture.h"

namespace {

using Menu = OnTheMenu;

// Where item d of the wheel is drawn now.
std::vector<float> Item(GameHarness& game, int d) {
  const auto record = FindRecord(game, kButtonSheet, d);
  EXPECT_TRUE(record.has_value()) << "item " << d << " not drawn";
  return record.value_or(std::vector<float>(15));
}

TEST_F(Menu, HeldKeyMovesAtOnceThenAfter31_19_7AndThenEvery4Updates) {
  // The selection is put back in the middle after each move, so that the
  // repeat can be watched beyond the wheel's three items.
  app.MenuSelect = 1;
  game.Press(kKeyDown);
  std::vector<int> moves;
  for (int update = 0; update < 70; ++update) {
    game.Run(1);
    if (app.MenuSelect == 2) {
      moves.push_back(update);
      app.MenuSelect = 1;
    }
  }
  EXPECT_EQ(moves, (std::vector<int>{0, 31, 50, 57, 61, 65, 69}));
}

TEST(TitleMenu, HeldKeysStopAtTheEndsWithoutWrapping) {
  const struct {
    int key, from, to;
  } cases[] = {{kKeyDown, 0, 2}, {kKeyUp, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    GameHarness game;
    OnTitleMenu(game);
    game.app().MenuSelect = c.from;
    game.Press(c.key);
    game.Run(1);
    EXPECT_EQ(game.app().MenuSelect, 1);
    game.Run(150);
    EXPECT_EQ(game.app().MenuSelect, c.to);
    EXPECT_EQ(game.app().GameType, c.to + 1);
    EXPECT_FLOAT_EQ(game.app().MenuScroll, -32.0f * c.to);  // the wheel settles on it
  }
}

TEST(TitleMenu, EachGameTypeStartsWithHowItWasStarted) {
  enum Start { kEnter, kPadButton, kTapOnItem, kPlayButton };
  const struct {
    int item;
    Start start;
    int key_pad_mouse;
  } cases[] = {{0, kEnter, 0}, {1, kPadButton, 1}, {2, kTapOnItem, 2}, {1, kPlayButton, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << " start " << c.start);
    GameHarness game;
    OnTitleMenu(game);
    c_MyApp& app = game.app();
    for (int i = 0; i < c.item; ++i) Tap(game, kKeyDown);
    game.Run(40);
    switch (c.start) {
      case kEnter:
        game.Press(kKeyEnter);
        break;
      case kPadButton:
        game.Pad(0).connected = true;
        game.Pad(0).buttons[0] = true;
        break;
      case kTapOnItem: {
        const std::vector<float> item = Item(game, c.item);
        game.MoveMouse(item[1], item[2]);
        game.MouseButton(true);
        break;
      }
      case kPlayButton:
        game.MoveMouse(640 - 70, 480 - 48);
        game.MouseButton(true);
        break;
    }
    game.Run(1);
    EXPECT_EQ(app.GameMode, kModeNewGame);
    EXPECT_EQ(app.KeyPadMouse, c.key_pad_mouse);
    game.Run(1);
    EXPECT_EQ(app.GameMode, kModePlaying);
    EXPECT_EQ(app.GameType, c.item + 1);
    EXPECT_EQ(app.Level, 1);
    EXPECT_EQ(app.Paused, 0);
  }
}

TEST_F(Menu, TappingAnotherItemSelectsItOnlyOnceTheWheelHasSettled) {
  std::vector<float> item = Item(game, 1);
  app.MenuScrollAim = -8;  // still easing
  Click(game, item[1], item[2]);
  EXPECT_EQ(app.MenuSelect, 0);

  game.Run(60);
  item = Item(game, 1);
  game.MoveMouse(item[1], item[2]);
  game.MouseButton(true);
  game.Run(1);
  EXPECT_EQ(app.MenuSelect, 1);
  EXPECT_EQ(app.mdis, -1);
  game.MouseButton(false);
  game.Run(40);
  EXPECT_FLOAT_EQ(app.MenuScroll, -32);  // turned to it
  EXPECT_EQ(app.GameMode, kModeTitle);   // a second tap starts
}

// A drag near the wheel from (280, 470) up and to the left, step units a
// step on each axis, five steps; the pointer stays down.
void Drag(GameHarness& game, int step) {
  game.MoveMouse(280, 470);
  game.MouseButton(true);
  game.Run(1);
  for (int i = 1; i <= 5; ++i) {
    game.MoveMouse(280 - step * i, 470 - step * i);
    game.Run(1);
  }
}

TEST_F(Menu, AQuickDragSpinsTheWheelAndBlocksTapsUntilLetGo) {
  Drag(game, 8);  // |delta| 4 a step
  EXPECT_EQ(app.mdis, -1);
  EXPECT_LT(app.MenuAccel, 0);
  game.Run(40);
  EXPECT_GT(app.MenuSelect, 0);  // the spin turned a later item through the mark
  // Still held: a tap on the selected item does nothing.
  const std::vector<float> item = Item(game, app.MenuSelect);
  game.MoveMouse(item[1], item[2]);
  game.Run(1);
  EXPECT_EQ(app.GameMode, kModeTitle);
  game.MouseButton(false);
  game.Run(1);
  EXPECT_EQ(app.mdis, 0);
}

TEST_F(Menu, ASlowDragTurnsTheWheelWithoutBlockingTaps) {
  Drag(game, 1);  // |delta| 0.5 a step
  EXPECT_EQ(app.mdis, 0);
  EXPECT_NE(app.MenuScrollAim, 0);
}

// The end stops push the spin back from beyond the first and last items:
// the last item (selection 2) at an angle of 29 or less, or above 200; the
// first (selection 0) between 61 and 199. Anything else only slows down.
TEST(TitleMenu, EndStopsBounceTheSpinBack) {
  const struct {
    int select;
    float scroll, accel, after;
  } cases[] = {
      {2, -104, -8, 4},   // the last item at -8 degrees
      {2, 98, 8, 4},      // the last item at 210 degrees
      {0, 52, 8, -4},     // the first item at 100 degrees
      {0, 162, 8, 6},     // the first item at 210: past its stop, nothing pushes
      {1, -20, -8, -6},   // the middle item has no stop
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "selection " << c.select << " scroll " << c.scroll);
    GameHarness game;
    OnTitleMenu(game);
    c_MyApp& app = game.app();
    app.MenuSelect = c.select;
    app.MenuScroll = app.MenuScrollAim = c.scroll;
    app.MenuAccel = c.accel;
    game.Run(1);
    EXPECT_FLOAT_EQ(app.MenuAccel, c.after);
    EXPECT_EQ(app.MenuSelect, c.select);
  }
}

TEST(TitleMenu, ScoreListsShowAsManyLinesAsTheVisibleHeightHolds) {
  const struct {
    int width, height, lines;
    const char* heading;
  } cases[] = {
      {640, 480, 10, "Top10"},     // visible 640 x 480
      {1920, 810, 3, "Top3"},      // visible 640 x 270
      {1920, 540, 1, "Highscore"}, // visible 640 x 180: not even one line fits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    GameHarness game({c.width, c.height});
    OnTitleMenu(game);
    c_MyApp& app = game.app();
    for (int i = 0; i < 60; ++i) app.High[i] = 7;
    game.Run(1);
    const std::string text = QueuedText(game);
    EXPECT_EQ(std::count(text.begin(), text.end(), '7'), 2 * c.lines);  // one score a line, two lists
    EXPECT_NE(text.find(c.heading), std::string::npos) << text;
    EXPECT_NE(text.find(c.lines == 1 ? "Last7" : "Last" + std::to_string(c.lines)), std::string::npos) << text;
  }
}

// Wherever the height decides the scale the visible height is 480, and the
// lists are those of a 640 x 480 window, all ten lines: every height from
// 200 to 2200 at three landscape widths, and portrait windows.
TEST(TitleMenu, ScoreListsKeepTenLinesWheneverTheVisibleHeightIs480) {
  std::vector<std::pair<int, int>> sizes;
  for (int width : {640, 1280, 1920}) {
    for (int height = 200; height <= 2200; ++height) {
      if (height * 640 >= width * 480) sizes.push_back({width, height});
    }
  }
  for (int height : {512, 1024, 1536, 2048}) {
    for (int width = 200; width < height; width += 3) sizes.push_back({width, height});
  }
  GameHarness game;
  OnTitleMenu(game);
  c_MyApp& app = game.app();
  for (int i = 0; i < 60; ++i) app.High[i] = 1000 + i;
  game.Run(1);
  const std::string lists = QueuedText(game);
  ASSERT_NE(lists.find("Top10"), std::string::npos) << lists;
  int differ = 0;
  for (const auto& [width, height] : sizes) {
    // Only the lists are looked at, so the pictures loaded for 640 x 480
    // stay: the new size's loading is skipped.
    app.p_CLS2D(kNotGiven, 0, 0, 0);
    game.Resize(width, height);
    game.Render();
    app.Q_Loader = 0;
    game.Update();
    const std::string text = QueuedText(game);
    if (text != lists && ++differ <= 5) ADD_FAILURE() << width << " x " << height << " shows " << text;
  }
  EXPECT_EQ(differ, 0) << "of " << sizes.size() << " window sizes";
}

TEST(TitleMenu, BackQuitsAtOnceWithStatus0AndSavesNothing) {
  const struct {
    int key;          // or -1 for a pad button
    int pad, button;  // which button of which pad
  } cases[] = {{kKeyEscape, 0, 0}, {192, 0, 0}, {46, 0, 0}, {8, 0, 0}, {-1, 0, 6}, {-1, 0, 7}, {-1, 3, 14}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " pad " << c.pad << " button " << c.button);
    GameHarness game;
    OnTitleMenu(game);
    if (c.key >= 0) {
      game.Press(c.key);
    } else {
      for (int unit = 0; unit <= c.pad; ++unit) game.Pad(unit).connected = true;
      game.Pad(c.pad).buttons[c.button] = true;
    }
    game.Update();
    EXPECT_EQ(game.EndStatus(), 0);
    EXPECT_EQ(game.StateText(), "");
  }
}

TEST(TitleMenu, TheOptionsStateIsLeftByBackOrAClick) {
  enum Leave { kEscape, kControl13, kClick };
  for (Leave leave : {kEscape, kControl13, kClick}) {
    SCOPED_TRACE(leave);
    GameHarness game;
    OnTitleMenu(game);
    c_MyApp& app = game.app();
    Click(game, 38, 416);  // the cog in the wheel's hub
    ASSERT_EQ(app.OptionsOn, 1);
    EXPECT_EQ(app.CogOpt, 0);
    EXPECT_FALSE(FindRecord(game, kButtonSheet, 0).has_value()) << "the wheel hides";
    switch (leave) {
      case kEscape:
        Tap(game, kKeyEscape);
        break;
      case kControl13:
        Tap(game, kKeyV);
        break;
      case kClick:
        Click(game, 320, 240);
        break;
    }
    EXPECT_EQ(game.EndStatus(), std::nullopt) << "back left the program, not the options";
    EXPECT_EQ(app.OptionsOn, 0);
    EXPECT_EQ(app.CogOpt, 1);
    EXPECT_TRUE(FindRecord(game, kButtonSheet, 0).has_value()) << "the wheel is back";
    // And the wheel answers its keys again.
    Tap(game, kKeyDown);
    EXPECT_EQ(app.MenuSelect, 1);
  }
}

TEST_F(Menu, TheSideBarTakesTheFocusThenOpensTheBadgePanel) {
  Click(game, 600, 100);
  EXPECT_EQ(app.CogOpt, 2);
  EXPECT_EQ(app.BadgesOn, 0);
  // With the bar focused the up and down controls do nothing.
  Tap(game, kKeyDown);
  EXPECT_EQ(app.MenuSelect, 0);
  Click(game, 600, 100);
  EXPECT_EQ(app.BadgesOn, 1);
  EXPECT_EQ(app.GameMode, kModeTitle);
  // Back closes the panel and does not end the program.
  Tap(game, kKeyEscape);
  EXPECT_EQ(game.EndStatus(), std::nullopt);
  EXPECT_EQ(app.BadgesOn, 0);
}

}  // namespace
