// The credit text and the credits card. The text scrolls in two places:
// the title menu's information panel and the card, a test-card picture
// that fades in over the menu while CreditsOn is set (nothing in the game
// sets it) and closes on a click or an action control.
#include "game/screens/credits.h"

#include <algorithm>
#include <cmath>

#include "game/screens/screens.h"
#include "modules/tarn/app.h"

namespace {

// Shown from the first line up to the one before "End", then round again.
const char* const kCreditLines[] = {
    "",
    "A Game by",
    "The Wendlefoss Team",
    "www.wendlefoss.example",
    "",
    "-=-=-",
    "",
    "Developed using",
    "Marmox",
    "www.marmox.example",
    "",
    "-=-=-",
    "",
    "Graphics",
    "",
    "All graphics by",
    "The Wendlefoss Team",
    "",
    "Font : Wendle Square",
    "drawn for this game",
    "Lowercase added by",
    "The Wendlefoss Team",
    "",
    "",
    "-=-=-",
    "",
    "Audio",
    "",
    "Sound and Music by",
    "The Wendlefoss Team",
    "with the game's own",
    "tracker,",
    "a sample generator",
    "and a lot of",
    "humming along!",
    "",
    "",
    "-=-=-",
    "End",
};
constexpr int kCreditCount = sizeof kCreditLines / sizeof kCreditLines[0];
static_assert(kCreditCount == 39, "the scrollers wrap after the 38 lines before End");

constexpr float kLineGap = 16;
constexpr int kCardFade = 30;  // updates for the card to fade fully in
constexpr int kCardGrowUpdates = 20;

// The card's border runs through the palette's inks around the grid.
void DrawCardBorder(c_MyApp& app, float left, float top, float width, float height, float cell, float alpha) {
  const int across = static_cast<int>(width / cell), down = static_cast<int>(height / cell);
  for (int i = 0; i < across; ++i) {
    app.p_Ink(1 + i % 8, 1);
    app.p_Alpha(alpha);
    app.p_Rect(left + i * cell, top - cell / 4, cell, cell / 4);
    app.p_Ink(8 - i % 8, 1);
    app.p_Alpha(alpha);
    app.p_Rect(left + i * cell, top + height, cell, cell / 4);
  }
  for (int j = 0; j < down; ++j) {
    app.p_Ink(1 + j % 8, 0.8f);
    app.p_Alpha(alpha);
    app.p_Rect(left - cell / 4, top + j * cell, cell / 4, cell);
    app.p_Rect(left + width, top + j * cell, cell / 4, cell);
  }
}

void DrawCornerCircle(c_MyApp& app, float x, float y, float radius, int value, float alpha) {
  app.p_SetCol(0, 0, 0, alpha * 0.6f);
  app.p_Oval(x, y, radius, radius);
  app.p_SetCol(255, 255, 255, alpha);
  app.p_SetSize(1.5f);
  app.p_Text(x, y, String::FromInt(value), 1, 1, 0);
  app.p_SetSize(1);
}

}  // namespace

Array<String> MakeCreditText() {
  Array<String> text(kCreditCount);
  for (int i = 0; i < kCreditCount; ++i) text[i] = kCreditLines[i];
  return text;
}

namespace screens {

void ScrollCredits(c_MyApp& app, float fast_step) {
  app.credscrA -= 0.3f + fast_step;
  if (app.credscrA < -kLineGap) {
    app.credscrA += kLineGap;
    app.credscrB += 1;
  }
}

void DrawCreditLines(c_MyApp& app, float x, float y) {
  const int shown = bb_QLV_CreditText.Length() - 1;
  if (shown < 1) return;
  for (int k = -3; k <= 4; ++k) {
    const float fade = std::clamp(std::fabs((k * kLineGap + app.credscrA) / 40) - 0.3f, 0.0f, 1.0f);
    app.p_Alpha(1 - fade);
    int line = (k + app.credscrB) % shown;
    if (line < 0) line += shown;
    app.p_Text(x, y - fade * 24 + k * kLineGap + app.credscrA, bb_QLV_CreditText[line], 0.8f, 0.8f, 0);
  }
}

}  // namespace screens

int c_MyApp::p_CreditBox() {
  const float w = bb_QLV_jscrw, h = bb_QLV_jscrh;
  const float alpha = static_cast<float>(CreditsIn) / kCardFade;
  p_ResetDraw();

  // A grid of square cells, centred, that grows in over the first updates.
  const float cell = std::max(w / 12, h / 12) * std::min(1.0f, static_cast<float>(CreditsIn) / kCardGrowUpdates);
  if (cell >= 1) {
    const int across = static_cast<int>(w / cell), down = static_cast<int>(h / cell);
    const float left = (w - across * cell) / 2, top = (h - down * cell) / 2;
    for (int j = 0; j < down; ++j) {
      for (int i = 0; i < across; ++i) {
        const float grey = (i + j) % 2 == 0 ? 60 : 90;
        p_SetCol(grey, grey, grey + 40, alpha);
        p_Rect(left + i * cell, top + j * cell, cell - 1, cell - 1);
      }
    }
    DrawCardBorder(*this, left, top, across * cell, down * cell, cell, alpha);
  }

  p_ResetDraw();
  p_Alpha(alpha);
  p_DrawImg(screens::kCircle, w / 2, h / 2, 0);

  screens::ScrollCredits(*this, 0);
  p_SetCol(255, 255, 255, alpha);
  screens::DrawCreditLines(*this, w / 2 + 24, h / 2);

  p_ResetDraw();
  p_Alpha(alpha);
  p_SetSize(0.4f);
  p_DrawImg(screens::kTitleLogo, w / 2, h * 0.15f, 0);
  const float r = std::min(w, h) / 10;
  DrawCornerCircle(*this, r * 1.2f, r * 1.2f, r, bb_app_DeviceWidth(), alpha);
  DrawCornerCircle(*this, w - r * 1.2f, r * 1.2f, r, bb_app_DeviceHeight(), alpha);
  DrawCornerCircle(*this, r * 1.2f, h - r * 1.2f, r, fpsua, alpha);
  DrawCornerCircle(*this, w - r * 1.2f, h - r * 1.2f, r, fpsra, alpha);
  p_ResetDraw();
  p_Alpha(alpha);
  p_SetSize(0.25f);
  p_DrawImg(screens::kMakerLogo, w / 2, h * 0.88f, 0);
  p_ResetDraw();

  if (CreditsOn == 1) {
    bool close = false;
    if (mdAll >= 1 && mdis == 0) {
      mdis = 1;
      close = true;
    } else if (kdis == 0 && (p_PlayKey(15, 1, 0) != 0 || p_PlayKey(10, 1, 0) != 0 || p_PlayKey(11, 1, 0) != 0)) {
      kdis = 1;
      close = true;
    }
    if (close) {
      CreditsOn = 0;
      p_PlaySFX(screens::kMoveSound, 1, 1, 0);
    }
  }
  return 0;
}
