// The badge panel, opened from the title menu's side bar: an orange-framed
// dark red panel with a scrolling list of badges (none are defined to list)
// and a detail view of a picked one. And the pop-ups that slide a badge's
// name in from the left edge when it is earned, 13 slots stacked up from
// the bottom, 4 seconds each (nothing awards a badge yet).
#include <cmath>

#include "game/screens/screens.h"

namespace {

constexpr int kListedBadges = 0;  // no badge is awarded, so the list is empty
constexpr float kRowHeight = 72;
constexpr float kKeyScroll = 16;
constexpr float kSnap = 6;

constexpr int kPopupSlots = 13;
constexpr int kPopupTicks = 240;
constexpr int kPopupWidth = 160;
constexpr int kPopupSlide = 16;  // units per update
constexpr int kPopupRow = 34;
constexpr int kPictureBadges = 64;  // frames of the badge sheet

}  // namespace

int c_MyApp::p_BadgesBox() {
  const float w = bb_QLV_jscrw, h = bb_QLV_jscrh;
  p_ResetDraw();
  p_SetCol(255, 125, 0, 0.8f);
  p_Rect(w * 0.1f, -1, w * 0.8f, h + 2);
  p_SetCol(100, 0, 0, 0.8f);
  p_Rect(w * 0.12f, -1, w * 0.76f, h + 2);
  p_SetCol(255, 255, 255, 1);

  const float top = static_cast<float>(static_cast<int>(BadgesScr));
  int picked = -1;
  if (p_PlayKey(0, 1, 0) != 0) BadgesAimScr -= kKeyScroll;
  if (p_PlayKey(8, 1, 0) != 0) BadgesAimScr += kKeyScroll;
  if (BadgesAimScr > 0) BadgesAimScr = 0;
  if (md > 0 && mx > w * 0.12f) BadgesAimScr -= (mwy - my) * 1.5f;
  BadgesScr -= (BadgesScr - BadgesAimScr) / 6;
  if (std::fabs(BadgesScr - BadgesAimScr) < kSnap) BadgesScr = BadgesAimScr;

  for (int b = 0; b < kListedBadges; ++b) {
    const float y = top + b * kRowHeight;
    if (y < -71 || y > h + 71) continue;
    p_SetSize(2);
    p_Alpha(Badge[b] ? 1.0f : 0.5f);
    p_Text(w * 0.18f, y + 16, p_BadgeName(b), 0, 0, 0);
    if (Badge[b]) {
      p_SetSize(1);
      if (p_Button(screens::kBadgeSheet, w * 0.8f, y + 32, b) != 0) picked = b;
    }
  }

  if (picked >= 0) {
    p_SetCol(0, 40, 80, 0.7f);
    p_Rect(-1, h * 0.5f - 120, w + 2, 320);
    p_SetCol(255, 255, 255, 1);
    p_SetSize(3);
    p_DrawImg(screens::kBadgeSheet, w / 2, h / 2, static_cast<float>(picked));
    p_SetSize(1.5f);
    p_Text(w * 0.15f, h * 0.5f + 120, p_BadgeDetail(picked), 0, 0, 0);
  }
  return 0;
}

int c_MyApp::p_ShowBadges() {
  p_ResetDraw();
  const float h = bb_QLV_jscrh;
  for (int b = 0; b < kPopupSlots; ++b) {
    if (BadgeTick[b] <= 0) continue;
    BadgeTick[b] += 1;
    int x = BadgeTick[b] * kPopupSlide - kPopupWidth;
    if (BadgeTick[b] > kPopupTicks - kPopupWidth / kPopupSlide) x = (kPopupTicks - BadgeTick[b]) * kPopupSlide - kPopupWidth;
    if (x > 0) x = 0;
    if (BadgeTick[b] > kPopupTicks) BadgeTick[b] = 0;  // this last frame still shows

    const float row = h - (b + 1) * kPopupRow;
    p_SetCol(0, 0, 80, 0.8f);
    p_Rect(static_cast<float>(x), row, kPopupWidth, 32);
    p_SetCol(255, 255, 255, 1);
    p_Text(x + 16.0f, row + 4, p_BadgeName(BadgeGet[b]), 0, 0, 0);
    if (BadgeGet[b] < kPictureBadges) {
      p_SetSize(0.5f);
      p_DrawImg(screens::kBadgeSheet, kPopupWidth - 16.0f + x, row + 16, static_cast<float>(BadgeGet[b]));
      p_SetSize(1);
    }
  }
  return 0;
}
