// Bitmap text: every text of the game is drawn from the one font image, a
// draw record per visible character, in the current colour, alpha, scale and
// rotation. Where each glyph goes is text_layout's arithmetic.
#include <string>
#include <utility>

#include "game/myapp.h"

text_layout::TextStyle c_MyApp::CurrentTextStyle() const {
  text_layout::TextStyle style;
  style.advance = imgd[3 * Q_Font];
  style.line_height = imgd[3 * Q_Font + 1];
  style.scale_x = Q_Scale_X;
  style.scale_y = Q_Scale_Y;
  style.angle = -Q_Rot;  // Q_Rot holds the turn negated for the renderer
  style.keyboard_icons = KeyPadMouse == 0;
  return style;
}

int c_MyApp::p_Text(float fx, float fy, const String& ftxt, float fc, float fcy, int plusfont) {
  text_layout::TextLayout layout(ftxt, fx, fy, fc, fcy, CurrentTextStyle());
  for (text_layout::Glyph glyph; layout.Next(&glyph);) {
    p_DrawImg(Q_Font + plusfont, glyph.x, glyph.y, static_cast<float>(glyph.cell));
  }
  return 0;
}

String c_MyApp::p_rstr(int fn, int fd, const String& ftxt) {
  // Padding first, then the number, then keep the last fd characters: the
  // score columns right-justify with it, and an oversized number loses its
  // leading digits rather than pushing the column out.
  // The score lists call this for every row of every frame, so the text is
  // built once rather than padded a copy at a time.
  const std::u16string& pad = ftxt.Units();
  std::u16string out;
  out.reserve(pad.size() * (fd > 0 ? fd + 1 : 1) + 12);
  for (int k = 0; k <= fd; ++k) out += pad;
  for (char digit : std::to_string(fn)) out += static_cast<char16_t>(digit);
  const int length = static_cast<int>(out.size());
  return String(std::move(out)).Slice(length - fd);
}
