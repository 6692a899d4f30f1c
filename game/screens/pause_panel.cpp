// The in-game overlay and the pause panel. The pause icon sits in the top
// left of every game frame; it, back (Esc) or control 13 opens the panel,
// which shades the frozen game and slides in from the top with three
// buttons: resume in the middle, quit to the game-over screen on the left
// and the sound mode on the right, which steps through music and effects,
// effects only, music only and off, and is saved at once.
#include "game/screens/screens.h"

namespace {

constexpr int kHidden = -64;  // the panel's centre above the top edge
constexpr int kSlideStep = 24;
constexpr int kSoundModes = 4;  // 0 off, 1 music and effects, 2 effects only, 3 music only

// Icon sheet frames.
constexpr int kPauseIcon = 0;
constexpr int kQuitIcon = 1;
constexpr int kResumeIcon = 3;
constexpr int kSoundOnIcon = 4;
constexpr int kSoundOffIcon = 5;
constexpr int kFocusIcon = 6;
constexpr int kModeMarks = 7;  // + mode 1..3

// The pitch of the one pause sound tells the action.
constexpr float kPitchOpen = 1;
constexpr float kPitchBack = 0.8f;
constexpr float kPitchRight = 1.2f;
constexpr float kPitchQuit = 0.5f;

void Chime(c_MyApp& app, float pitch) { app.p_PlaySFX(screens::kConfirmSound, pitch, 0.5f, 0); }

void Open(c_MyApp& app) {
  app.Paused = 1;
  app.PausedMove = 1;
  app.PausedMenu = 0;
  Chime(app, kPitchOpen);
}

void Resume(c_MyApp& app) {
  app.Paused = 1;  // until the panel has slid out
  app.PausedMove = -1;
  Chime(app, kPitchOpen);
}

void Quit(c_MyApp& app) {
  app.Paused = 0;
  app.PausedMove = -1;
  app.PausedIn = kHidden;
  app.EndofGame = 1;
  app.mdis = 1;
  Chime(app, kPitchQuit);
}

void NextSoundMode(c_MyApp& app, int modes) {
  app.Set[5] = (app.Set[5] + 1) % modes;
  if (app.Set[5] < 0) app.Set[5] = 0;
  // Saved now: closing the window from the panel would otherwise lose it.
  app.p_Save();
}

void Focus(c_MyApp& app, float x, float y) {
  app.p_SetSize(2.5f);
  app.p_SetCol(255, 255, 100, 1);
  app.p_DrawImg(screens::kIconSheet, x, y, kFocusIcon);
}

bool Held(c_MyApp& app, int code) { return app.kdis == 0 && app.p_PlayKey(code, 1, 0) != 0; }

// The panel: a yellow bar above an orange body above a blue bar, wider
// than tall in landscape, narrower and taller in portrait.
struct PanelPiece {
  float r, g, b, alpha;
  float landscape[4], portrait[4];  // x from the centre, y from the panel's middle, width, height
};
constexpr PanelPiece kPanel[] = {
    {255, 255, 10, 0.6f, {-128, -64, 256, 8}, {-96, -92, 192, 8}},
    {255, 150, 10, 0.7f, {-140, -52, 280, 104}, {-128, -80, 256, 160}},
    {10, 150, 255, 0.6f, {-128, 56, 256, 8}, {-96, 84, 192, 8}},
};

void DrawPanel(c_MyApp& app, float cx, float p, bool landscape) {
  app.p_ResetDraw();
  for (const PanelPiece& piece : kPanel) {
    const float* box = landscape ? piece.landscape : piece.portrait;
    app.p_SetCol(piece.r, piece.g, piece.b, piece.alpha);
    app.p_Rect(cx + box[0], p + box[1], box[2], box[3]);
  }
}

}  // namespace

int c_MyApp::p_InGame() {
  p_ResetDraw();
  MenuIn = -32;  // the title menu slides in anew after this game
  if ((p_PlayKey(99, 1, 0) != 0 || p_PlayKey(13, 1, 0) != 0) && Paused == 0 && kdis == 0) {
    kdis = 1;
    Open(*this);
  }
  if (p_Button(screens::kIconSheet, 16, 16, kPauseIcon) != 0 && mdis == 0 && Paused == 0) {
    mdis = 1;
    Open(*this);
  }
  if (Paused == 1) p_PauseMenu();
  return 0;
}

int c_MyApp::p_PauseMenu() {
  const float cx = bb_QLV_jscrw / 2, h = bb_QLV_jscrh;
  const bool landscape = Orientation == 1;

  p_ResetDraw();
  p_SetCol(0, 0, 0, (PausedIn < 0 ? -PausedIn : PausedIn) / (h * 0.8f));
  p_Rect(0, 0, bb_QLV_jscrw, h);

  if (PausedMove == 1 && PausedIn < h / 2) PausedIn += kSlideStep;
  if (PausedMove == -1 && PausedIn >= kHidden + 1) PausedIn -= kSlideStep;
  if (PausedMove == -1 && PausedIn < -32) Paused = 0;
  const float p = static_cast<float>(PausedIn);
  DrawPanel(*this, cx, p, landscape);

  // Resume.
  p_SetSize(2);
  p_SetCol(50, 50, 250, 1);
  if (p_Button(screens::kIconSheet, cx, p, kResumeIcon) != 0 && mdis == 0) {
    mdis = 1;
    Resume(*this);
  }
  if (PausedMenu == 0) {
    Focus(*this, cx, p);
    if (Held(*this, 10)) {
      kdis = 1;
      Resume(*this);
    } else if (Held(*this, 3) || Held(*this, 0)) {
      PausedMenu = -1;
      kdis = 1;
      Chime(*this, kPitchBack);
    } else if (Held(*this, 5)) {
      PausedMenu = 1;
      kdis = 1;
      Chime(*this, kPitchRight);
    }
  }

  // Quit.
  const float qx = static_cast<float>(static_cast<int>(landscape ? cx - 140 : cx - 96));
  const float qy = landscape ? p - 64 : p - 96;
  p_SetSize(2);
  p_SetCol(255, 50, 50, 1);
  if (p_Button(screens::kIconSheet, qx, qy, kQuitIcon) != 0 && mdis == 0) Quit(*this);
  if (PausedMenu == -1) {
    Focus(*this, qx, qy);
    if (Held(*this, 10)) {
      Quit(*this);
      kdis = 1;
    } else if (Held(*this, 5) || Held(*this, 8)) {
      PausedMenu = 0;
      kdis = 1;
      Chime(*this, kPitchBack);
    }
  }

  // Sound mode. Without music there are only two modes, on and off.
  const bool music = bb_QLV_HasMusic == 1;
  const float sx = static_cast<float>(static_cast<int>(landscape ? cx + 140 : cx + 96));
  const float sy = landscape ? p - 64 : p - 96;
  p_SetSize(2);
  p_SetCol(50, 250, 50, 1);
  if (p_Button(screens::kIconSheet, sx, sy, Set[5] == 0 ? kSoundOffIcon : kSoundOnIcon) != 0 && mdis == 0) {
    if (music) {
      NextSoundMode(*this, kSoundModes);
    } else {
      Set[5] = Set[5] == 0 || Set[5] == 1 ? 1 - Set[5] : 0;
      p_Save();
    }
    mdis = 1;
    Chime(*this, kPitchOpen);  // after the change: off and music only stay silent
  }
  if (Set[5] > 0 && Set[5] < kSoundModes && music) {
    p_SetSize(1.5f);
    p_SetCol(180, 255, 255, 1);
    p_DrawImg(screens::kIconSheet, sx + 20, sy, static_cast<float>(kModeMarks + Set[5]));
  }
  if (PausedMenu == 1) {
    Focus(*this, sx, sy);
    if (Held(*this, 10)) {
      NextSoundMode(*this, kSoundModes);
      kdis = 1;
      Chime(*this, kPitchOpen);
    } else if (Held(*this, 3) || Held(*this, 8)) {
      PausedMenu = 0;
      kdis = 1;
      Chime(*this, kPitchBack);
    }
  }

  if (Held(*this, 99) || Held(*this, 13)) {
    kdis = 1;
    Resume(*this);
  }

  if (bb_QLV_OnScreenControls == 1) {
    p_ResetDraw();
    p_SetSize(2);
    p_Text(cx, 100, " >Switch Controls<", 1, 1, 0);
    if (p_MouseIn_Centered(cx, 100, 128, 16) != 0 && mdis == 0 && mdAll >= 1) {
      mdis = 1;
      Set[13] = 1 - Set[13];
    }
  }
  return 0;
}
