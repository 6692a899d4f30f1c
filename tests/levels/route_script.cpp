/*
 * Converts routes between per-frame control masks and their run-length text. Both directions share
 * kLetters, so letters are always written in J, L, R order, and a mask with none of those bits is
 * written as "-".
 */
#include "tests/levels/route_script.h"

#include <cctype>
#include <sstream>

namespace {

struct Letter {
  char letter;
  unsigned mask;
};
constexpr Letter kLetters[] = {{'J', kHoldJump}, {'L', kHoldLeft}, {'R', kHoldRight}};

// Bits that kLetters does not list are dropped from the text.
std::string Controls(unsigned mask) {
  std::string s;
  for (const Letter& l : kLetters)
    if (mask & l.mask) s += l.letter;
  return s.empty() ? "-" : s;
}

}  // namespace

std::string EncodeRoute(const Route& route) {
  std::string text;
  // Each run of equal masks becomes one group. For example, {0, 0, R, R|J} gives "-2 R1 JR1", and
  // an empty route gives empty text.
  for (size_t i = 0; i < route.size();) {
    size_t run = 1;
    while (i + run < route.size() && route[i + run] == route[i]) ++run;
    if (!text.empty()) text += ' ';
    text += Controls(route[i]) + std::to_string(run);
    i += run;
  }
  return text;
}

bool DecodeRoute(const std::string& text, Route& route) {
  route.clear();
  std::istringstream in(text);
  std::string group;
  while (in >> group) {
    unsigned mask = 0;
    size_t i = 0;
    // "-" takes no letters, so the count starts at index 1. A group such as "-J2" then fails the
    // digit check.
    if (group[0] == '-') {
      i = 1;
    } else {
      for (; i < group.size() && std::isalpha(static_cast<unsigned char>(group[i])); ++i) {
        bool known = false;
        for (const Letter& l : kLetters)
          if (group[i] == l.letter) {
            mask |= l.mask;
            known = true;
          }
        if (!known) return false;
      }
    }
    // i == 0 means the group began with neither a letter nor "-", as in "3". i == size means there
    // is no count, as in "R".
    if (i == 0 || i == group.size()) return false;
    int count = 0;
    for (; i < group.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(group[i]))) return false;
      count = count * 10 + (group[i] - '0');
    }
    // A count of 0 appends nothing. On a false return, route keeps the groups decoded before the
    // bad one.
    route.insert(route.end(), static_cast<size_t>(count), mask);
  }
  return true;
}
