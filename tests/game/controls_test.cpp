// Controls through the real input device: keyboard, joystick buttons and
// stick, virtual buttons, and the pointer's hit boxes.
#include <gtest/gtest.h>

#include "tests/support/game_harness.h"

namespace {

// The control codes Held probes, in ascending order. The stick cases show 0 as up, 3 as left, 5 as
// right and 8 as down; 10 to 15 are action codes, and 98 and 99 are back.
constexpr int kAllCodes[] = {0, 3, 5, 8, 10, 11, 12, 13, 14, 15, 98, 99};

class Controls : public testing::Test {
 protected:
  // Each test starts from a booted game that has finished loading, which puts it on the title
  // menu.
  void SetUp() override {
    game.Boot();
    game.RunUntilLoaded();
  }
  // The codes p_PlayKey answers as held for one controller.
  std::vector<int> Held(int allow_stick, int controller) {
    // The result follows kAllCodes order, so expected vectors must list codes ascending, such as
    // {0, 5} or {98, 99}.
    std::vector<int> held;
    for (int code : kAllCodes) {
      if (game.app().p_PlayKey(code, allow_stick, controller)) held.push_back(code);
    }
    return held;
  }
  GameHarness game;
};

// Keys use Windows virtual-key numbers, such as 38 to 40 for the arrows and 87 for W. Key 81 and
// key 112 map to no control.
TEST_F(Controls, EveryKeyMapsToItsControl) {
  const struct {
    int key;
    std::vector<int> codes;  // with the keyboard alone (controller -1)
  } cases[] = {
      {38, {0}},  {87, {0}},  {37, {3}},  {65, {3}},  {39, {5}},  {68, {5}},  {40, {8}},  {83, {8}},
      {90, {10}}, {74, {10}}, {32, {10}}, {13, {10}}, {88, {11}}, {75, {11}}, {17, {11}}, {67, {12}},
      {76, {12}}, {16, {12}}, {86, {13}}, {73, {13}}, {66, {14}}, {85, {14}}, {78, {15}}, {79, {15}},
      {27, {99}}, {192, {99}}, {46, {99}}, {8, {99}}, {81, {}},   {112, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key);
    game.Press(c.key);
    // Stick disallowed and controller -1 asks about the keyboard alone.
    EXPECT_EQ(Held(0, -1), c.codes);
    // Releasing before the next key keeps exactly one key held per case.
    game.Release(c.key);
  }
}

TEST_F(Controls, AHeldKeyCountsForEveryController) {
  game.Press(87);  // W
  c_MyApp& app = game.app();
  EXPECT_EQ(app.p_PlayKey(0, 0, -1), 1);
  EXPECT_EQ(app.p_PlayKey(0, 1, 2), 1);
  EXPECT_EQ(app.p_PlayKey(0, 0, 0), 1);
  // With W held, controllers -1 through 3 all answer; -2 and 4 lie outside that range.
  EXPECT_EQ(app.p_PlayKeyAll(0, 1), 4);
  EXPECT_EQ(app.p_PlayKey(0, 1, -2), 0);  // no such controller
  EXPECT_EQ(app.p_PlayKey(0, 1, 4), 0);
}

TEST_F(Controls, BackIsBothCodesForAControllerButOnly99ForTheKeyboard) {
  game.Press(27);
  c_MyApp& app = game.app();
  EXPECT_EQ(app.p_PlayKey(98, 1, 0), 1);
  EXPECT_EQ(app.p_PlayKey(99, 1, 0), 1);
  EXPECT_EQ(app.p_PlayKey(98, 0, -1), 0);
  EXPECT_EQ(app.p_PlayKey(99, 0, -1), 1);
}

TEST_F(Controls, JoystickButtonsCountOnlyForTheirOwnUnit) {
  const struct {
    int button, code;
  } cases[] = {{0, 10}, {1, 11}, {2, 12}, {3, 13}, {4, 14}, {5, 15}, {6, 99}, {7, 99},
               {14, 99}, {8, 3}, {9, 0},  {10, 5}, {11, 8}, {12, -1}, {20, -1}};
  // The updates only poll the pads here: on the title menu buttons 6, 7
  // and 14 (back) would quit, so no screen runs.
  game.app().GameMode = 0;
  // Pad 0 is connected too, so pad 1 is a second unit, and the checks below show that pad 0 and
  // the keyboard see nothing from it.
  game.Pad(0).connected = true;
  game.Pad(1).connected = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << c.button);
    game.Pad(1).buttons[c.button] = true;
    game.Update();
    std::vector<int> expected;
    // For a controller, back is held as both 98 and 99. Buttons 12 and 20 map to nothing.
    if (c.code == 99) expected = {98, 99};
    else if (c.code >= 0) expected = {c.code};
    EXPECT_EQ(Held(0, 1), expected);
    EXPECT_EQ(Held(0, 0), std::vector<int>());
    EXPECT_EQ(Held(0, -1), std::vector<int>());
    game.Pad(1).buttons[c.button] = false;
  }
}

// Each axis must exceed 0.4 in magnitude: 0.4 is not held and 0.41 is. Positive y is up, and (0.5,
// 0.5) holds both up and right.
TEST_F(Controls, StickZeroCountsPastFourTenthsWhenAllowed) {
  const struct {
    float x, y;
    std::vector<int> codes;
  } cases[] = {
      {-1, 0, {3}},  {1, 0, {5}},       {0, 1, {0}},     {0, -1, {8}},   {-0.4f, 0, {}},   {0.4f, 0.4f, {}},
      {-0.41f, 0, {3}}, {0, 0.41f, {0}}, {0, -0.41f, {8}}, {0.5f, 0.5f, {0, 5}},
  };
  game.Pad(0).connected = true;
  game.Pad(1).connected = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "stick " << c.x << ", " << c.y);
    game.Pad(1).x[0] = c.x;
    game.Pad(1).y[0] = c.y;
    game.Update();
    EXPECT_EQ(Held(1, 1), c.codes);
    EXPECT_EQ(Held(0, 1), std::vector<int>());  // stick not allowed
    EXPECT_EQ(Held(1, 0), std::vector<int>());  // another unit
  }
  // Centring stick 0 leaves only stick 1 off-centre.
  game.Pad(1).x[0] = game.Pad(1).y[0] = 0;
  game.Pad(1).x[1] = -1;  // the second stick is never a direction
  game.Update();
  EXPECT_EQ(Held(1, 1), std::vector<int>());
}

TEST_F(Controls, VirtualButtonsCountForEveryController) {
  const struct {
    int entry;
    std::vector<int> codes;  // for controller 0
  } cases[] = {{0, {0}}, {3, {3}}, {10, {10}}, {15, {15}}, {16, {98, 99}}, {17, {98, 99}}, {19, {98, 99}}, {1, {}}};
  c_MyApp& app = game.app();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "but[" << c.entry << "]");
    app.but[c.entry] = 1;
    EXPECT_EQ(Held(0, 0), c.codes);
    EXPECT_EQ(app.p_PlayKey(16, 1, 0), 0);
    EXPECT_EQ(app.p_PlayKey(17, 1, 0), 0);
    app.but[c.entry] = 0;
  }
  // A button pressed for one update lets go at its end; a held iCade one stays.
  app.but[10] = 1;
  // Value 1 is a one-update press and 2 is a held iCade button.
  app.but[11] = 2;
  game.Update();
  EXPECT_EQ(app.but[10], 0);
  EXPECT_EQ(app.but[11], 2);
}

TEST_F(Controls, ICadeModeLeavesTheLetterKeysToThePad) {
  c_MyApp& app = game.app();
  // A global flag, so the test ends by turning it off through p_iCade(0), which also clears the
  // held iCade button.
  bb_QLV_iCadeControls = 1;
  game.Press(87);  // W is a pad letter now
  EXPECT_EQ(Held(1, 0), std::vector<int>());
  game.Release(87);
  game.Press(38);
  EXPECT_EQ(Held(1, 0), std::vector<int>({0}));
  game.Release(38);
  game.Press(27);
  EXPECT_EQ(Held(1, 0), std::vector<int>({99}));  // never 98
  game.Release(27);
  app.but[13] = 2;
  // With the flag on, p_PlayKey answers the held button's value of 2 rather than 1.
  EXPECT_EQ(app.p_PlayKey(13, 0, -1), 2);
  app.p_iCade(0);
  EXPECT_EQ(bb_QLV_iCadeControls, 0);
  EXPECT_EQ(app.but[13], 0);
}

TEST_F(Controls, HitBoxesTestThePointerInVirtualUnits) {
  const struct {
    int width, height;
    float mouse_x, mouse_y;  // window pixels of virtual (100, 100)
  } windows[] = {{640, 480, 100, 100}, {1280, 960, 200, 200}};
  for (const auto& w : windows) {
    SCOPED_TRACE(testing::Message() << w.width << " x " << w.height);
    game.Resize(w.width, w.height);
    game.Render();
    game.MoveMouse(w.mouse_x, w.mouse_y);
    game.MouseButton(true);
    game.Update();
    c_MyApp& app = game.app();
    ASSERT_EQ(app.mx, 100);
    EXPECT_EQ(app.tx[0], 100);
    // Left edges are exclusive: a box starting at 100 misses x = 100, and one starting at 99 hits.
    // The centred box at 110 with width 20 starts at 100 and misses, while the one at 109 starts
    // at 99 and hits.
    EXPECT_EQ(app.p_MouseIn(100, 90, 20, 20), 0);  // left edge excluded
    EXPECT_EQ(app.p_MouseIn(99, 90, 20, 20), 1);
    EXPECT_EQ(app.p_MouseIn_Centered(110, 100, 20, 20), 0);
    EXPECT_EQ(app.p_MouseIn_Centered(109, 100, 20, 20), 1);
    // The third argument 20 gives radius 10, and a distance equal to the radius counts as inside.
    EXPECT_EQ(app.p_MouseIn_Radius(110, 100, 20, 0), 1);  // distance 10 = radius 10
    EXPECT_EQ(app.p_MouseIn_Radius(111, 100, 20, 0), 0);
    game.MouseButton(false);
    game.Update();
    // Once the button is released, the touch point is cleared, and even a huge radius finds
    // nothing.
    EXPECT_EQ(app.tx[0], kNotGiven);
    EXPECT_EQ(app.p_MouseIn(99, 90, 20, 20), 0);
    EXPECT_EQ(app.p_MouseIn_Radius(100, 100, 20000, 20000), 0);
  }
}

TEST_F(Controls, AFreshPressShowsNoMotionAndReleasesClearTheFlags) {
  c_MyApp& app = game.app();
  game.MoveMouse(10, 10);
  game.Update();
  game.MoveMouse(50, 60);
  game.MouseButton(true);
  game.Update();
  EXPECT_EQ(app.mx, 50);
  // On the press's own update, mwx and mwy equal the pointer; only the next update shows the move
  // from 50 to 70.
  EXPECT_EQ(app.mwx, 50);  // no drag on the first update
  EXPECT_EQ(app.mwy, 60);
  // mdAll2 is 1 only on the update where the press begins.
  EXPECT_EQ(app.mdAll2, 1);
  app.mdis = 1;
  app.kdis = 1;
  game.Press(90);
  game.MoveMouse(70, 60);
  game.Update();
  EXPECT_EQ(app.mwx, 50);  // now it moves
  EXPECT_EQ(app.mdAll2, 0);
  // The flags set by the test survive while mouse and key are held, and clear on the update after
  // both are released.
  EXPECT_EQ(app.mdis, 1);  // still held
  EXPECT_EQ(app.kdis, 1);
  game.MouseButton(false);
  game.Release(90);
  game.Update();
  EXPECT_EQ(app.mdis, 0);
  EXPECT_EQ(app.kdis, 0);
}

TEST_F(Controls, BackClosesTheCreditsCardOverTheMenu) {
  c_MyApp& app = game.app();
  app.CreditsOn = 1;
  app.CreditsIn = 30;
  game.Press(27);
  game.Update();
  EXPECT_EQ(app.CreditsOn, 0);
  EXPECT_EQ(app.kdis, 1);
  EXPECT_EQ(app.mdis, 1);
  // Slides one step per update: 30, then 29, then 24 after five more.
  EXPECT_EQ(app.CreditsIn, 29);  // and slides away one step per update
  game.Run(5);
  EXPECT_EQ(app.CreditsIn, 24);
}

}  // namespace
