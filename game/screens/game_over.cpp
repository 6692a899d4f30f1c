// The game-over overlay: over the frozen game two bars grow in from the
// sides and the words "GAME" and "OVER" (or "WELL" "DONE" after the last
// story level) meet in the middle, with a banner for the place the score
// takes in the top 10.
// After 90 updates the game ends (mode 2, where the score is entered) and
// the overlay fades out over the returning title menu.
#include <algorithm>

#include "game/screens/screens.h"
#include "game/text_layout.h"
#include "game/tracker/qx_player.h"

namespace {

constexpr int kEndingLength = 90;  // updates the overlay builds up
constexpr int kFadeFrom = 75;      // where the fade over the menu starts
constexpr int kFadeStep = 2;
constexpr float kBannerMargin = 4;  // units of box round the highscore text where it had to grow

const char* const kOrdinals[] = {"", "1st!", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th"};

}  // namespace

String c_MyApp::p_MyNth() {
  // The banner shows only for a score that enters the top 10 (it must beat
  // an entry), but a tie is told at the place of the entry it ties with,
  // so 300 against 500, 300, 300 reads 2nd although it goes in 4th. Until
  // p_LoadMenu enters it (modes 10 and 2) whether it enters is worked out
  // from the table; over the menu the table already holds the score, and
  // the entry said whether it went in.
  const bool enters = GameMode == kModeTitle ? ScoreEntered : screens::TopTenPlace(*this) >= 0;
  const int first = (GameType - 1) * screens::kTableLength;
  n = 0;
  for (int m = 0; m < screens::kTableLength && enters && n == 0; ++m) {
    if (Score >= High[first + m]) n = m + 1;
  }
  return kOrdinals[n];
}

int c_MyApp::p_GameOver() {
  if (Ending > 0) {
    const float w = bb_QLV_jscrw, h = bb_QLV_jscrh;
    p_SetCol(0, 0, 0, std::min(Ending / 40.0f, 0.7f));
    p_Rect(-1, -1, w + 2, h + 2);
    const float y = static_cast<float>(std::min(Ending * 12, static_cast<int>(h * 0.45f)));

    p_ResetDraw();
    p_SetCol(255, 255, 0, 0.5f);
    p_Rect(-1, h * 0.45f - 8, 2 * y, 16);
    p_SetCol(255, 128, 0, 0.5f);
    p_Rect(w - 2 * y, h * 0.55f - 8, 2 * y + 1, 16);

    p_ResetDraw();
    p_SetSize(4);
    p_SetCol(255, 180, 180, 1);
    const bool story_done = Level > bb_QLV_MaxLevs && GameType == 2;
    p_Text(w * 0.35f, y, story_done ? "WELL" : "GAME", 1, 1, 0);
    p_Text(w * 0.65f, h - y, story_done ? "DONE" : "OVER", 1, 1, 0);

    const String rank = p_MyNth();
    if (n > 0) {
      const String banner = String("New Highscore\\n           ") + rank;
      const float mid_x = w * 0.5f, mid_y = h - y / 1.5f;
      p_SetSize(2);
      const text_layout::InkBox ink = text_layout::MeasureInk(banner, mid_x, mid_y, 0.5f, 2, CurrentTextStyle());
      // The box was first drawn 0.3 of the screen wide and 32 units tall,
      // narrower than its text at size 2 (the glyphs fill their advances)
      // and shorter than its two lines with their shadow: where the text
      // outgrows it, it grows round the text's ink, about the same centre.
      float box_x = w * 0.35f, box_w = w * 0.3f, box_y = mid_y - 16, box_h = 32;
      if (ink.left < box_x || ink.right > box_x + box_w) {
        const float half = std::max(mid_x - ink.left, ink.right - mid_x) + kBannerMargin;
        box_x = mid_x - half;
        box_w = 2 * half;
      }
      if (ink.top < box_y || ink.bottom > box_y + box_h) {
        const float half = std::max(mid_y - ink.top, ink.bottom - mid_y) + kBannerMargin;
        box_y = mid_y - half;
        box_h = 2 * half;
      }
      p_SetSize(1);
      p_SetCol(0, 125, 255, 0.5f);
      p_Rect(box_x, box_y, box_w, box_h);
      p_SetSize(2);
      p_SetCol(100, 255, 100, 1);
      p_Text(mid_x, mid_y, banner, 0.5f, 2, 0);
    }
  }
  if (GameMode == kModePlaying) {
    Ending += 1;
    if (Ending >= kEndingLength) {
      GameMode = kModeGameEnded;
      Ending = kFadeFrom;
      MusicPlayer->p_Qx_Stop(1);
    }
  }
  if (GameMode <= 9) Ending = std::max(Ending - kFadeStep, 0);
  return 0;
}
