// The title menu: the backdrop and logo slide in on blue, the side bar on
// the right shows the top-10 and last-10 lists of the selected game type
// with a Play button, and the wheel of game types sits at the bottom left.
// Back (Esc) ends the program at once without saving; a click on the cog
// opens the options state, which back or any click leaves again.
#include <algorithm>
#include <cmath>

#include "game/screens/screens.h"
#include "game/screens/title_menu.h"
#include "native/runtime/error.h"

namespace {

constexpr float kBarWidth = 140;
constexpr int kListLinesMax = 10;

// The options state has nothing to set: back or a click puts the focus back
// on the wheel. Returns true when it was left in this update.
bool LeaveOptions(c_MyApp& app) {
  if (app.OptionsOn == 0 || app.kdis != 0 || app.mdis != 0) return false;
  const bool back = app.p_PlayKeyAll(99, 1) != 0 || app.p_PlayKeyAll(13, 1) != 0;
  if (!back && app.mdAll < 1) return false;
  app.OptionsOn = 0;
  app.CogOpt = 1;
  app.kdis = 1;
  app.mdis = 1;
  app.p_PlaySFX(screens::kMoveSound, 1, 1, 0);
  return true;
}

void DrawBackdrop(c_MyApp& app) {
  const float w = bb_QLV_jscrw, h = bb_QLV_jscrh, in = static_cast<float>(app.MenuIn);
  app.p_ResetDraw();
  app.p_Alpha(1);
  app.p_SetSize(1.5f);
  app.p_DrawImg(screens::kBackdrop, (w - app.BarWide) * 0.5f + in * 16, h * 0.5f, 2);
  app.p_SetSize(2);
  app.p_DrawImg(screens::kBackdrop, w * 0.5f, h * 0.5f - in * 16, 1);
  app.p_SetSize(1.5f);
  app.p_DrawImg(screens::kTitleLogo, (w - app.BarWide) * 0.5f, in * 12 + 115, 0);
}

// The side bar and its Play button; returns whether the button or a second
// click on the focused bar asks to play.
bool RunSideBar(c_MyApp& app) {
  const float w = bb_QLV_jscrw, h = bb_QLV_jscrh;
  const float dx = w - app.BarWide - app.MenuIn * 8;
  const bool focused = app.CogOpt == 2;
  app.p_ResetDraw();
  app.p_SetCol(255, 255, 255, focused ? 1.0f : 0.2f);
  app.p_Rect(dx - 2, -128, 3, h + 128);
  if (focused) {
    app.p_SetCol(0, 0, 80, 0.75f);
  } else {
    app.p_SetCol(0, 0, 0, 0.45f);
  }
  app.p_Rect(dx, -128, app.BarWide + 32, h + 128);

  // The focus box stops 128 short of the bottom, where the Play button is.
  auto in_bar = [&] { return app.p_MouseIn(dx, -128, app.BarWide + 32, h) != 0; };
  if (in_bar() && app.CogOpt != 2 && app.mdis == 0 && app.kdis == 0) {
    app.p_PlaySFX(screens::kMoveSound, 1, 1, 0);
    app.CogOpt = 2;
    app.kdis = 1;
    app.mdis = 1;
  }

  bool play = false;
  const float bx = w - app.BarWide / 2, by = h - 48;
  app.p_SetCol(100, 255, 100, app.CogOpt == 1 ? 0.5f : 0.0f);
  app.p_SetSize(4, 3);
  app.p_DrawImg(screens::kIconSheet, bx, by, 3);
  if (app.p_MouseIn_Centered(bx, by, 128, 128) != 0 && app.mdis == 0 && app.kdis == 0 &&
      !screens::OverlayOpen(app)) {
    play = true;
    app.CogOpt = 1;
    app.mdis = 1;
    app.p_PlaySFX(screens::kConfirmSound, 1, 1, 0);
  }
  // A second click on the focused bar opens the badge panel.
  if (in_bar() && app.CogOpt == 2 && app.mdis == 0 && app.kdis == 0 && !screens::OverlayOpen(app)) {
    app.p_PlaySFX(screens::kMoveSound, 1, 1, 0);
    app.kdis = 1;
    app.mdis = 1;
    play = true;
  }
  return play;
}

// One list: its heading ("Top 10", or the one-line form), then a score per
// line, right-justified.
String ScoreList(c_MyApp& app, const char* heading, const char* single, int first, int lines) {
  String text = lines == 1 ? String(single) : String(heading) + String::FromInt(lines);
  for (int i = 0; i < lines; ++i) text = text + "\\n" + app.p_rstr(app.High[first + i], 11, " ");
  return text;
}

void DrawScoreLists(c_MyApp& app) {
  if (app.GameType <= 0) return;
  const float h = bb_QLV_jscrh;
  const int first = (app.GameType - 1) * 10;
  // As many lines as fit in the upper half, less the headings' room.
  app.p_SetCol(255, 200, 100, 1);
  app.p_SetSize(1.5f);
  const int line_height = std::max(1, static_cast<int>(app.imgd[3 * app.Q_Font + 1] * app.Q_Scale_Y));
  const int space = static_cast<int>(h - 90 - h / 2);
  const int lines = std::clamp(static_cast<int>(std::floor(static_cast<float>(space) / line_height)), 1,
                               kListLinesMax);
  const bool shown = app.CreditsOn == 0 && app.OptionsOn == 0;
  const float x = bb_QLV_jscrw - app.BarWide - app.MenuIn * 4 + 20;
  const String top = ScoreList(app, "Top ", "Highscore", first, lines);
  if (shown) app.p_Text(x, 60, top, 0, 0, 0);
  app.p_SetCol(200, 255, 100, 1);
  app.p_SetSize(1.5f);
  const String last = ScoreList(app, "Last ", "Last", first + 30, lines);
  if (shown) app.p_Text(x, h / 2 + 20, last, 0, 0, 0);
}

}  // namespace

int c_MyApp::p_Menu() {
  // Alpha -1 packs the clear colour into an opaque (0, 0, 176).
  p_CLS2D(0, 0, 80, -1);
  // -32 + 0.25 truncates to -31: one step an update, 32 updates in all.
  if (MenuIn < 0) MenuIn = static_cast<int>(MenuIn + 0.25f);
  BarWide = BadgesIn + kBarWidth;

  // Back in the options state only leaves it; anywhere else it quits.
  LeaveOptions(*this);
  if (kdis == 0 && mdis == 0 && p_PlayKeyAll(99, 1) != 0) bbError("");

  DrawBackdrop(*this);
  const bool play = RunSideBar(*this);
  DrawScoreLists(*this);
  title_menu::RunWheel(*this, play);
  if (BadgesOn == 1) title_menu::DrawInfoPanel(*this);
  return 0;
}
