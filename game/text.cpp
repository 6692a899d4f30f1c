// Bitmap text: every text of the game is drawn from the one font image, a
// draw record per visible character, in the current colour, alpha, scale and
// rotation. Where each glyph goes is text_layout's arithmetic.
#include "game/myapp.h"
#include "game/text_layout.h"

int c_MyApp::p_Text(float fx, float fy, const String& ftxt, float fc, float fcy, int plusfont) {
  text_layout::TextStyle style;
  style.advance = imgd[3 * Q_Font];
  style.line_height = imgd[3 * Q_Font + 1];
  style.scale_x = Q_Scale_X;
  style.scale_y = Q_Scale_Y;
  style.angle = -Q_Rot;  // Q_Rot holds the turn negated for the renderer
  style.keyboard_icons = KeyPadMouse == 0;
  text_layout::TextLayout layout(ftxt, fx, fy, fc, fcy, style);
  for (text_layout::Glyph glyph; layout.Next(&glyph);) {
    p_DrawImg(Q_Font + plusfont, glyph.x, glyph.y, static_cast<float>(glyph.cell));
  }
  return 0;
}

String c_MyApp::p_rstr(int fn, int fd, const String& ftxt) {
  // Padding first, then the number, then keep the last fd characters: the
  // score columns right-justify with it, and an oversized number loses its
  // leading digits rather than pushing the column out.
  String out = ftxt;
  for (int k = 0; k < fd; ++k) out = out + ftxt;
  out = out + String::FromInt(fn);
  return out.Slice(out.Length() - fd);
}
