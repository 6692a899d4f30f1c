// The loading screen, which every step of the asset loader draws, and the
// click-to-start screen that shares its picture: the maker's logo on a band
// across a disc, dark blue around it; while loading, two rings of fading
// dots turn around it, 16 degrees per update.
#include <cmath>

#include "game/screens/screens.h"

namespace {

constexpr int kRingDots = 11;
constexpr int kDotStep = 16;  // degrees between dots, and the turn per update

}  // namespace

int c_MyApp::p_WaitStart(int fn) {
  p_CLS2D(40, 40, 80, 1);
  u = static_cast<int>(bb_QLV_jscrw < bb_QLV_jscrh ? bb_QLV_jscrw : bb_QLV_jscrh);
  wr += kDotStep;
  const float cx0 = bb_QLV_jscrw * 0.5f, cy0 = bb_QLV_jscrh * 0.5f;
  // A tail of dots that fades from its leading dot (k = 10) back.
  auto ring = [&](float grey, int offset) {
    for (int k = 0; k < kRingDots; ++k) {
      const float turn = static_cast<float>(k * kDotStep + wr + offset) * screens::kDegrees;
      p_SetCol(grey, grey, grey, k / 10.0f);
      p_Oval(cx0 + std::sin(turn) * u * 0.25f, cy0 - std::cos(turn) * u * 0.25f, 8, 8);
    }
  };

  if (fn == 1) ring(250, 180);
  p_SetCol(255, 255, 0, 0.8f);
  p_Oval(cx0, cy0, u * 0.3f, u * 0.3f);
  p_SetCol(250, 160, 60, 0.7f);
  p_Rect(0, bb_QLV_jscrh * 0.4f, bb_QLV_jscrw, bb_QLV_jscrh * 0.2f);
  p_ResetDraw();
  p_DrawImg(screens::kMakerLogo, cx0, bb_QLV_jscrh * 0.48f, 0);
  if (fn == 1) ring(50, 0);

  if (fn == 0) {
    const float ty0 = bb_QLV_jscrh * 0.7f;
    p_SetSize(1);
    p_SetCol(0, 0, 0, 0.2f);
    p_Oval(cx0, ty0, 136, 24);
    p_Oval(cx0, ty0, 132, 20);
    p_Oval(cx0, ty0, 128, 16);
    p_SetSize(2);
    p_SetCol(255, 255, 255, 1);
    p_Text(cx0, ty0, " Click to Start", 1, 0.8f, 0);
    // Only a press well inside the screen starts (edges excluded).
    if (mdAll2 >= 1 && mx > bb_QLV_jscrw * 0.25f && mx < bb_QLV_jscrw * 0.75f && my > bb_QLV_jscrh * 0.25f &&
        my < bb_QLV_jscrh * 0.75f) {
      mdis = 1;
      GameMode = kModeTitle;
      p_Reload();
      bb_app_SetUpdateRate(kUpdatesPerSecond);
    }
  }
  return 0;
}
