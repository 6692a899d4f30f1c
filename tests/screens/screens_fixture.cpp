/*
 * Helpers for screen tests that drive a GameHarness. They bring it to an idle title menu, start a
 * game from there, and press keys and the mouse for one update each. They also read the draw
 * queue's records through Record and turn glyph records into text. StateNumbers splits the saved
 * state file into integers.
 */
#include "tests/screens/screens_fixture.h"

#include <sstream>

namespace {

constexpr int kSlideInUpdates = 32;

}  // namespace

void OnTitleMenu(GameHarness& game) {
  game.Boot();
  game.RunUntilLoaded(1000);
  // With kSlideInUpdates at 32 this runs 40 updates after loading, so the menu has stopped moving
  // before a test begins.
  game.Run(kSlideInUpdates + 8);
}

void StartFromMenu(GameHarness& game) {
  Tap(game, kKeyEnter);  // mode 11, then the first level is set up
  game.Run(2);
}

void Click(GameHarness& game, float x, float y) {
  game.MoveMouse(x, y);
  game.MouseButton(true);
  // The press and the release each get their own update and render, so the game sees the button
  // down for exactly one update.
  game.Run(1);
  game.MouseButton(false);
  game.Run(1);
}

void Tap(GameHarness& game, int key) {
  game.Press(key);
  game.Run(1);
  game.Release(key);
  game.Run(1);
}

std::optional<std::vector<float>> FindRecord(GameHarness& game, int kind, int frame) {
  for (int i = 0; i < game.QueuedRecords(); ++i) {
    std::vector<float> record = game.Record(i);
    // Slot 0 holds the kind and slot 6 the frame. Both are floats compared exactly with the ints,
    // and the first match in queue order wins.
    if (record[0] == kind && record[6] == frame) return record;
  }
  return std::nullopt;
}

std::vector<std::vector<float>> RecordsOf(GameHarness& game, int kind) {
  std::vector<std::vector<float>> found;
  for (int i = 0; i < game.QueuedRecords(); ++i) {
    std::vector<float> record = game.Record(i);
    if (record[0] == kind) found.push_back(record);
  }
  return found;
}

std::string QueuedText(GameHarness& game) {
  std::string text;
  for (const std::vector<float>& glyph : RecordsOf(game, game.app().Q_Font)) {
    // The frame is taken as a character code less 32, so a glyph of frame 33 adds 'A'.
    text += static_cast<char>(static_cast<int>(glyph[6]) + 32);
  }
  return text;
}

std::vector<int> StateNumbers(const GameHarness& game) {
  std::vector<int> numbers;
  std::istringstream in(game.StateText());
  // Pieces are split on '|'. An empty state gives an empty list, while an empty piece such as the
  // one in "1||2" makes stoi throw std::invalid_argument.
  for (std::string piece; std::getline(in, piece, '|');) numbers.push_back(std::stoi(piece));
  return numbers;
}
