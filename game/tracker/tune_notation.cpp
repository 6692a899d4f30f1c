// Builds pattern texts from the tune notation (see tune_notation.h).
#include "game/tracker/tune_notation.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

constexpr int kCut = 31;         // volume cell that silences a track
constexpr int kStepCommand = 27;  // pattern step, parameter 1 forward, 2 back
constexpr char kBad = '?';        // decodes as nothing and fails the checker

char Cell(int value) { return char('A' + value); }

std::string Row(int note, int volume, int command = 0, int parameter = 0) {
  std::string row(8, 'A');
  row[0] = Cell(note);
  row[1] = Cell(volume);
  row[2] = Cell(command);
  row[3] = Cell(parameter);
  return row;
}

// "C1" -> 13, "D#1" -> 16, "Bb0" -> 11; 0 when the token is no note.
int NoteNumber(const std::string& name) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
  int semitone = kSemitone[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#') ++semitone, ++at;
  else if (name[at] == 'b') --semitone, ++at;
  if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return 0;
  int note = 1 + 12 * (name[at] - '0') + semitone;
  return note >= 1 && note <= 31 ? note : 0;
}

void AddStep(std::string& text, QxStep step) {
  if (step == QxStep::None || text.size() < 4) return;
  text[2] = Cell(kStepCommand);
  text[3] = Cell(step == QxStep::Forward ? 1 : 2);
}

}  // namespace

std::string QxMelodyText(const char* rows, int volume, QxStep step) {
  std::istringstream in(rows);
  std::string token, text;
  int held = volume;
  while (in >> token) {
    if (token == ".") {
      text += Row(0, 0);
    } else if (token == "-") {
      text += Row(0, kCut);
    } else if (token == "~") {
      text += Row(0, held);
    } else {
      size_t colon = token.find(':');
      int note = NoteNumber(token.substr(0, colon));
      int own = colon == std::string::npos ? volume : std::atoi(token.c_str() + colon + 1);
      if (note == 0 || own < 1 || own > 30) {
        text += std::string(8, kBad);
        continue;
      }
      held = own;
      text += Row(note, own);
    }
  }
  AddStep(text, step);
  return text;
}

std::string QxDrumText(const char* rows) {
  struct Hit {
    char symbol;
    int note, volume;
  };
  // Notes pick the kit's sample: 13 kick, 15 snare, 17 closed hat.
  static const Hit kHits[] = {{'K', 13, 30}, {'k', 13, 20}, {'S', 15, 30}, {'s', 15, 20}, {'g', 15, 8},
                              {'H', 17, 13}, {'h', 17, 8},  {'x', 17, 5}};
  std::string text;
  for (const char* c = rows; *c; ++c) {
    if (std::isspace(static_cast<unsigned char>(*c))) continue;
    if (*c == '.') {
      text += Row(0, 0);
      continue;
    }
    std::string row(8, kBad);
    for (const Hit& h : kHits)
      if (h.symbol == *c) row = Row(h.note, h.volume);
    text += row;
  }
  return text;
}
