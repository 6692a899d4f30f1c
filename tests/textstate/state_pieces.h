// Saved-state texts taken apart and put back together, for tests that
// tamper with one value.
#pragma once

#include <string>
#include <vector>

// The text a fresh start saves: the 25 default settings (sound mode 1, the
// on-screen pad's 64, 64 and 10, setting 14 at 1), their check 1483, then
// zeros for the 8 badge words, their check and the three score tables.
inline std::string FreshStateText() {
  std::string text = "0|0|0|0|0|1|0|0|0|0|64|64|10|0|1|0|0|0|0|0|0|0|0|0|0|1483|";
  for (int i = 0; i < 9 + 63; ++i) text += "0|";
  return text;
}

// Split at every "|": a whole text gives its 98 values and an empty last piece.
inline std::vector<std::string> SplitState(const std::string& text) {
  std::vector<std::string> pieces(1);
  for (char ch : text) {
    if (ch == '|') pieces.emplace_back();
    else pieces.back() += ch;
  }
  return pieces;
}

inline std::string JoinState(const std::vector<std::string>& pieces) {
  std::string text;
  for (size_t i = 0; i < pieces.size(); ++i) text += (i ? "|" : "") + pieces[i];
  return text;
}
