// Badge texts: a badge's name and detail in one text, split at "|". Only
// the test badge (0) is defined; every other number has no name and no
// detail.
#include "game/myapp.h"

namespace {

constexpr char16_t kSeparator = u'|';

// The part of text before the separator (part 0) or after it (part 1);
// empty when there is no such part.
String PieceOf(const String& text, int part) {
  const std::u16string& units = text.Units();
  const size_t cut = units.find(kSeparator);
  if (part == 0) return cut == std::u16string::npos ? text : String(units.substr(0, cut));
  if (cut == std::u16string::npos) return String();
  const size_t end = units.find(kSeparator, cut + 1);
  return String(units.substr(cut + 1, end == std::u16string::npos ? std::u16string::npos : end - cut - 1));
}

}  // namespace

String c_MyApp::p_BadgeID(int fn) {
  if (fn == 0) return "Test Badge|This is a Test Badge which has no purpose.";
  return String();
}

String c_MyApp::p_BadgeName(int fn) { return PieceOf(p_BadgeID(fn), 0); }

String c_MyApp::p_BadgeDetail(int fn) { return PieceOf(p_BadgeID(fn), 1); }
