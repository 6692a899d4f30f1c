// The in-game HUD: the frame around the play field, the title band, the air
// bar, the running score and the lives icons under it.
#include "game/gameplay/frame_steps.h"
#include "game/myapp.h"

namespace {

constexpr int kScoreDigits = 8;
constexpr int kScoreCatchUp = 6;  // the shown score closes a sixth of the gap per frame
constexpr int kDanceFrames = 30;  // the lives icons change picture every 31 frames

}  // namespace

namespace gameplay {

float DrawHud(c_MyApp& app, float fz) {
  const float W = bb_QLV_jscrw;
  const float H = bb_QLV_jscrh;
  const float border = 12 * fz;
  const float top = app.cy + 16 * fz * app.gh + border;
  const float right = W * 0.5f + 8 * fz * app.gw + border;

  // Side and top/bottom frames, each with a black edge two units wide along
  // the field.
  app.p_SetCol(0, 0, 0, kNotGiven);
  app.p_Rect(-1, -1, app.cx - border + 2, H + 2);
  app.p_Rect(right - 2, -1, W - right, H + 2);
  app.p_Ink((app.LevInk + 4) % 7 + 1, 1, 0);
  app.p_Rect(-1, -1, app.cx - border, H + 2);
  app.p_Rect(right, -1, W - right, H + 2);
  app.p_SetCol(0, 0, 0, kNotGiven);
  app.p_Rect(-1, -1, W + 2, app.cy - border + 2);
  app.p_Rect(-1, top - 2, W + 2, H - top);
  app.p_Ink(app.LevInk, 1, 0);
  app.p_Rect(-1, -1, W + 2, app.cy - border);
  app.p_Rect(-1, top, W + 2, H - top);

  app.p_Ink((app.LevInk + 2) % 7 + 1, 0.25f, 0);
  app.p_Rect(-1, top + 2, W + 2, 12);
  app.p_SetCol(255, 255, 255, kNotGiven);
  app.p_Text(W / 2, top + 4, String(" ") + app.LevName, 1, 0, 0);

  app.p_Ink(app.LevInk, 0.5f, 0);
  app.p_Rect(-1, top + 16, W + 2, 12);
  app.p_SetCol(255, 255, 255, kNotGiven);
  app.p_Text(4, top + 18, " AIR", 0, 0, 0);

  app.w = static_cast<int>(W - 40);
  app.p_Ink(app.LevInk, 0.25f, 0);
  app.p_Rect(32, top + 20, app.w, 4);
  app.w = app.Air * app.w / app.AirMax;
  app.p_SetCol(255, 255, 255, kNotGiven);
  app.p_Rect(32, top + 20, app.w, 4);

  app.p_Ink((app.LevInk + 4) % 7 + 1, 0.4f, 0);
  app.p_Rect(-1, top + 30, W + 2, 28);
  app.ShowScore -= (app.ShowScore - app.Score) / kScoreCatchUp;
  if (app.ShowScore - app.Score < kScoreCatchUp && app.Score - app.ShowScore < kScoreCatchUp) {
    app.ShowScore = app.Score;
  }
  app.p_Ink((app.LevInk + 1) % 7 + 1, 1, 0);
  app.p_SetSize(1, kNotGiven);
  app.p_Text(4, top + 48, String(" SCORE ") + app.p_rstr(app.ShowScore, kScoreDigits, "0"), 0, 0, 0);
  return top;
}

void DrawLives(c_MyApp& app, float hud_top) {
  app.p_SetSize(0.75f, kNotGiven);
  app.p_SetCol(255, 255, 255, kNotGiven);
  for (int n = 1; n <= app.Lives; ++n) app.p_DrawImg(1, 160 + 14 * n, hud_top + 44, app.Dancer);
  app.Dance += 1;
  if (app.Dance > kDanceFrames) {
    // Standing, jumping or one of the walking pictures of the hero sheet.
    app.Dance = 0;
    app.Dancer = app.p_Rand(0, 9);
    if (app.Dancer > 1) app.Dancer += 6;
  }
}

}  // namespace gameplay
