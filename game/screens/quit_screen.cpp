// The quit confirmation: a grey card asking whether the player really wants
// to leave. Button 1 goes back to the title menu; button 2, 3 or back quits.
#include "game/screens/screens.h"

namespace {

struct Line {
  float drop;  // below the line before
  float size;
  const char* text;
};
// Code 172 and a letter draw that button's icon.
constexpr Line kLines[] = {
    {0, 3, "It looks like you're"},
    {32, 3, "trying to QUIT!"},
    {36, 2, "Are you absolutely sure"},
    {20, 2, "you want to quit the game?"},
    {28, 2, "Isn't this fun?"},
    {38, 2, "It'll be a shame to see you go."},
    {38, 2, "Press \xc2\xacK to Quit"},
    {20, 2, "or \xc2\xacJ to return to the fun!"},
};

}  // namespace

int c_MyApp::p_OuyaQuit() {
  // Alpha -1 packs (180, 180, 180) into an opaque (76, 255, 255).
  p_CLS2D(180, 180, 180, -1);
  p_SetSize(3);
  p_DrawImg(screens::kCircle, bb_QLV_jscrw * 0.5f, bb_QLV_jscrh * 0.5f, 0);
  float y0 = bb_QLV_jscrh * 0.3f;
  for (const Line& line : kLines) {
    y0 += line.drop;
    p_SetSize(line.size);
    p_Text(bb_QLV_jscrw * 0.65f, y0, line.text, 1, 1, 0);
  }

  if (mdis != 0 || kdis != 0) return 0;
  if (p_PlayKeyAll(10, 1) != 0) {
    GameMode = kModeTitle;
    kdis = 1;
    mdis = 1;
  } else if (p_PlayKeyAll(11, 1) != 0 || p_PlayKeyAll(12, 1) != 0 || p_PlayKeyAll(99, 1) != 0) {
    bb_app_EndApp();
  }
  return 0;
}
