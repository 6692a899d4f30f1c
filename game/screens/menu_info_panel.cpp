// The side bar's information panel, shown while the badge panel is open:
// the credit scroller, a few status lines (visible area, window size, frame
// rates), a ring of palette dots and a footer. The side bar stays 140 wide,
// so on a landscape screen all of it lies right of the visible area.
#include <cmath>

#include "game/screens/screens.h"
#include "game/screens/title_menu.h"
#include "modules/tarn/app.h"

namespace title_menu {

const char* const kFooterAddress = "www.marmox.example";

namespace {

constexpr float kFastScroll = 1.5f;  // extra drift while down or up is held
constexpr int kRingDots = 11;

String Pair(int first, int second) { return String::FromInt(first) + "x" + String::FromInt(second); }

}  // namespace

void DrawInfoPanel(c_MyApp& app) {
  const float w = bb_QLV_jscrw, h = bb_QLV_jscrh, left = w - app.BarWide;
  bool close = app.mdAll >= 1;
  for (int code = 10; code <= 13; ++code) close = close || app.p_PlayKeyAll(code, 1) != 0;
  if (close && app.kdis == 0 && app.mdis == 0) {
    app.BadgesOn = 0;
    app.p_PlaySFX(screens::kMoveSound, 1, 1, 0);
    app.kdis = 1;
    app.mdis = 1;
  }

  const bool fast = app.p_PlayKeyAll(8, 1) != 0 || app.p_PlayKeyAll(0, 1) != 0;
  screens::ScrollCredits(app, fast ? kFastScroll : 0);
  screens::DrawCreditLines(app, left + (w - 160), h - 64);

  app.p_SetSize(1);
  const float x = left + (w - 20);
  app.p_Text(x, 16, "Debug Stats", 2, 1, 0);
  app.p_Text(x, 32, "Engine", 2, 1, 0);
  app.p_Text(x, 44, Pair(static_cast<int>(std::floor(w)), static_cast<int>(std::floor(h))), 2, 1, 0);
  app.p_Text(x, 60, "Screen", 2, 1, 0);
  app.p_Text(x, 72, Pair(bb_app_DeviceWidth(), bb_app_DeviceHeight()), 2, 1, 0);
  app.p_Text(x, 88, "FPS", 2, 1, 0);
  app.p_Text(x, 100, String::FromInt(app.fpsua) + " : " + String::FromInt(app.fpsra), 2, 1, 0);

  const float cx = left + (w - 150);
  for (int k = 0; k < kRingDots; ++k) {
    const float t = (app.credscrB - app.credscrA / 16 + k * 6) * 4 * screens::kDegrees;
    app.p_Ink(k, 1);
    app.p_Alpha(0.3f);
    app.p_Oval(cx + std::sin(t) * 100, h / 2 - std::cos(t) * 100, 32, 32);
  }

  const float fx = left + w * 0.3f, fy = h - 64;
  app.p_DrawImg(screens::kButtonSheet, fx, fy, 12);
  app.p_Text(fx + 32, fy + 16, "Coded in", 0, 0, 0);
  app.p_Text(fx + 32, fy + 28, kFooterAddress, 0, 0, 0);
}

}  // namespace title_menu
