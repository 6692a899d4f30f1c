// The title menu's wheel of game types: 0 endless, 1 story, 2 survivor, each
// an icon of the button sheet on a ring around the cog at the bottom left.
// The wheel turns by dragging, by tapping an icon or by up and down; the
// item passing the 45-degree mark while it spins becomes the selection, and
// end stops push it back from beyond the first and last item. Tapping the
// selected item, an action control or the Play button starts the game.
#include <algorithm>
#include <cmath>

#include "game/screens/screens.h"
#include "game/screens/title_menu.h"

namespace {

constexpr int kItems = 3;
constexpr float kItemStep = 32;  // degrees between items on the ring
constexpr int kHubArt = 85;      // hub and ring pictures; no asset fills the slot
constexpr float kMaxSpin = 40;
// Key repeat: the first repeat after 31 updates, each next one 12 sooner,
// never closer than every 4.
constexpr int kRepeatFirst = 30;
constexpr int kRepeatSpeedUp = 12;
constexpr int kRepeatFastest = 3;
// The menu keeps its key-repeat countdown and interval in two spare entries
// of the hero record.
constexpr int kRepeatCount = 21;
constexpr int kRepeatInterval = 22;

void EaseWheel(c_MyApp& app) {
  if (app.MenuAccel != 0) {
    app.MenuScrollAim += app.MenuAccel;
    app.MenuAccel *= 0.75f;
    if (std::fabs(app.MenuAccel) < 1) app.MenuAccel = 0;
  }
  if (app.MenuScroll != app.MenuScrollAim) {
    app.MenuScroll -= (app.MenuScroll - app.MenuScrollAim) / 8;
    if (std::fabs(app.MenuScroll - app.MenuScrollAim) < 0.5f) app.MenuScroll = app.MenuScrollAim;
  }
}

void DrawHub(c_MyApp& app, float x0, float y0) {
  app.p_SetCol(255, 255, 255, app.CogOpt == 0 ? 0.8f : 0.25f);
  app.p_SetRot(0);
  app.p_SetSize(0.5f);
  app.p_DrawImg(kHubArt, x0, y0, 1);
  app.p_ResetDraw();
  app.p_SetCol(255, 255, 255, 1);
  app.p_SetSize(1.5f);
  const float turns[] = {1, -2, 4};
  for (int i = 0; i < 3; ++i) {
    app.p_SetRot(app.CogSpin * turns[i]);
    app.p_DrawImg(screens::kButtonSheet, x0, y0, static_cast<float>(8 + i));
  }
}

// The cog opens the options state.
void ClickHub(c_MyApp& app, float x0, float y0) {
  if (app.p_MouseIn_Centered(x0, y0, 64, 64) == 0 || app.mdis != 0 || app.kdis != 0 || screens::OverlayOpen(app)) {
    return;
  }
  app.OptionsOn = 1;
  app.mdis = 1;
  app.CogOpt = 0;
  app.p_PlaySFX(screens::kMoveSound, 1, 1, 0);
}

// A drag anywhere near the wheel (but not on the cog) spins it. A quick
// drag blocks taps until the pointer is let go; further drag steps go on.
void Drag(c_MyApp& app, float x0, float y0) {
  if (app.mdAll == 0) app.mcx = -1;
  if (app.p_MouseIn_Centered(x0, y0, 500, 500) == 0 || app.p_MouseIn_Centered(x0, y0, 64, 64) != 0 ||
      app.mdis >= 1) {
    return;
  }
  if (app.mcx == -1) {
    app.mcx = app.mx;
    app.mcy = app.my;
  }
  if (app.mcx < 0) return;
  const float delta = ((app.mcy - app.my) + (app.mcx - app.mx)) * 0.25f;
  app.MenuAccel = std::clamp(app.MenuAccel - delta, -kMaxSpin, kMaxSpin);
  if (std::fabs(delta) > 1) {
    app.mdis = -1;
    app.kdis = -1;
  }
  app.CogOpt = 1;
  app.mcx = app.mx;
  app.mcy = app.my;
}

// The items around the ring; returns true when the selected one was tapped.
bool RunItems(c_MyApp& app, float x0, float y0) {
  bool play = false;
  const int old = app.MenuSelect;
  const bool overlay = screens::OverlayOpen(app);
  for (int d = old - 3; d <= old + 3; ++d) {
    if (d < 0 || d >= kItems) continue;
    const int a = static_cast<int>(d * kItemStep + 48 + app.MenuScroll);
    int c = std::min(static_cast<int>(std::fabs(static_cast<float>(a - 45))), 45);
    c = static_cast<int>((45 - c) * 1.5f);
    if (std::fabs(app.MenuAccel) > 0.05f) {
      // End stops: the first and last items bounce the spin back.
      if (d == old && app.MenuSelect == 2 && (a <= 29 || a > 200)) app.MenuAccel = 4;
      if (d == old && app.MenuSelect == 0 && a >= 61 && a <= 199) app.MenuAccel = -4;
      if (a >= 31 && a <= 59 && d != old) {
        app.MenuSelect = d;
        app.p_PlaySFX(screens::kMoveSound, 1, 1, 0);
      }
    }
    const float radius = static_cast<float>(c + 116);
    const float px = x0 + std::sin(a * screens::kDegrees) * radius;
    const float py = y0 - std::cos(a * screens::kDegrees) * radius;
    const bool selected = d == app.MenuSelect;
    app.p_SetSize(selected ? c / 60.0f + 1 : 1);
    app.p_Alpha(app.CogOpt != 1 ? 0.3f : selected ? 1.0f : 0.5f);
    app.p_SetRot((a - 55) / 2.0f);
    app.p_DrawImg(screens::kButtonSheet, px, py, static_cast<float>(d % 6));

    const bool settled = std::fabs(app.MenuScroll - app.MenuScrollAim) < 2;
    if (app.p_MouseIn_Radius(px, py, 64, 64) != 0 && app.mdis == 0 && app.mdAll > 0 && d == app.MenuSelect &&
        settled && !overlay) {
      app.MenuScrollAim = -d * kItemStep;
      app.CogOpt = 1;
      app.mdis = 1;
      app.p_PlaySFX(screens::kConfirmSound, 1, 1, 0);
      play = true;
    }
    if (app.p_MouseIn_Radius(px, py, 52, 52) != 0 && app.mdis < 1 && app.mdAll > 0 && d != app.MenuSelect &&
        settled && !overlay) {
      app.MenuSelect = d;
      app.MenuScrollAim = -d * kItemStep;
      app.CogOpt = 1;
      app.mdis = -1;
      app.p_PlaySFX(screens::kMoveSound, 1, 1, 0);
    }
  }
  return play;
}

// Up and down move the selection at once, then repeat ever faster while
// held: after 31, 19 and 7 updates, then every 4.
void RunKeys(c_MyApp& app) {
  float& count = app.plr[kRepeatCount];
  float& interval = app.plr[kRepeatInterval];
  const bool up = app.p_PlayKey(0, 1, 0) != 0, down = app.p_PlayKey(8, 1, 0) != 0;
  if (!up && !down) {
    count = 0;
    interval = kRepeatFirst;
  } else {
    count -= 1;
    if (count < 0) app.kdis = 0;
  }
  if (app.CogOpt != 1) return;
  auto step = [&](int by) {
    count = interval;
    interval = std::max(interval - kRepeatSpeedUp, static_cast<float>(kRepeatFastest));
    app.kdis = 1;
    app.mdis = 1;
    app.MenuSelect += by;
    app.p_PlaySFX(screens::kMoveSound, 1, 1, 0);
    app.MenuScrollAim = -app.MenuSelect * kItemStep;
  };
  // Up is asked first; once it moves, down waits for the next repeat.
  auto ready = [&] { return app.kdis == 0 && app.mdis == 0 && count < 1 && !screens::OverlayOpen(app); };
  if (up && ready() && app.MenuSelect > 0) step(-1);
  if (down && ready() && app.MenuSelect < kItems - 1) step(1);
}

// How the game was started, for the bitmap text's button icons: pointer 2,
// keyboard 0, anything else (a controller) 1.
int StartedBy(c_MyApp& app) {
  if (app.mdAll > 0) return 2;
  for (int code = 10; code <= 15; ++code) {
    if (app.p_PlayKey(code, 0, -1) != 0) return 0;
  }
  return 1;
}

}  // namespace

namespace title_menu {

void RunWheel(c_MyApp& app, bool play) {
  app.p_ResetDraw();
  EaseWheel(app);
  const float y0 = static_cast<float>(static_cast<int>(bb_QLV_jscrh - 64 - app.MenuIn * 8));
  const float x0 = static_cast<float>(app.MenuIn * 12 + 38);
  if (screens::OverlayOpen(app)) return;

  DrawHub(app, x0, y0);
  ClickHub(app, x0, y0);
  app.p_SetCol(255, 255, 255, app.CogOpt == 1 ? 0.8f : 0.25f);
  app.p_SetSize(1.5625f);
  app.p_SetRot(app.MenuScroll);
  app.p_DrawImg(kHubArt, x0, y0, 3);
  Drag(app, x0, y0);
  if (RunItems(app, x0, y0)) play = true;

  app.p_ResetDraw();
  RunKeys(app);
  const bool overlay = screens::OverlayOpen(app);
  const bool action = app.p_PlayKey(10, 1, 0) != 0 || app.p_PlayKey(11, 1, 0) != 0 || app.p_PlayKey(12, 1, 0) != 0;
  if (action && app.kdis == 0 && !overlay) {
    play = true;
    app.p_PlaySFX(screens::kConfirmSound, 1, 1, 0);
    app.kdis = 1;
  }
  app.GameType = std::clamp(app.MenuSelect + 1, 1, 3);

  if (!overlay && play) {
    if (app.CogOpt == 1) {
      app.KeyPadMouse = StartedBy(app);
      app.MenuScrollAim = -app.MenuSelect * kItemStep;
      app.mdis = 1;
      app.kdis = 1;
      // A pause left open while the last game ended must not carry over.
      app.Paused = 0;
      app.PausedMove = -1;
      app.PausedIn = -64;
      app.GameMode = kModeNewGame;
    } else if (app.CogOpt == 2) {
      app.BadgesOn = 1;
      app.mdis = 1;
      app.kdis = 1;
      app.p_PlaySFX(screens::kMoveSound, 1, 1, 0);
    }
  }

  app.p_ResetDraw();
  app.p_SetSize(app.CogOpt == 2 ? 0.35f : 0.25f);
  app.p_DrawImg(screens::kMakerLogo, bb_QLV_jscrw - app.BarWide / 2, 32, 0);
  app.p_ResetDraw();
}

}  // namespace title_menu
