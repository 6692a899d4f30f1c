// The whole game in the headless harness, loaded and sitting on the title
// menu once it has slid in, with a few ways to look at the draw queue and
// to use the pointer as a player does.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/myapp.h"
#include "tests/support/game_harness.h"

// Framework key codes.
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
constexpr int kKeyV = 86;  // control 13, the other pause key
constexpr int kKeyZ = 90;

// Image slots the screens draw from.
constexpr int kButtonSheet = 95;
constexpr int kIconSheet = 97;

// Boots, finishes loading and lets the title menu slide in.
void OnTitleMenu(GameHarness& game);

// From the title menu: Enter starts a game of the selected type; returns
// once its first level is running.
void StartFromMenu(GameHarness& game);

// A test that starts on the title menu, slid in and idle.
class OnTheMenu : public testing::Test {
 protected:
  OnTheMenu() : app((OnTitleMenu(game), game.app())) {}
  GameHarness game;
  c_MyApp& app;
};

// A test that starts in the first level of an endless game, begun from the
// menu.
class InAGame : public OnTheMenu {
 protected:
  void SetUp() override {
    StartFromMenu(game);
    ASSERT_EQ(app.GameMode, kModePlaying);
  }
};

// A click: press at (x, y) for one update, then let go for one.
void Click(GameHarness& game, float x, float y);
// A key held for one update, then let go for one.
void Tap(GameHarness& game, int key);

// The first queued record of this kind (image slot) and frame, if any.
std::optional<std::vector<float>> FindRecord(GameHarness& game, int kind, int frame);
// Every queued record of this kind.
std::vector<std::vector<float>> RecordsOf(GameHarness& game, int kind);

// The characters of every queued glyph, in queue order (spaces and line
// breaks draw nothing, so they are not there): "GAMEOVER".
std::string QueuedText(GameHarness& game);

// The saved state's numbers, in order.
std::vector<int> StateNumbers(const GameHarness& game);
