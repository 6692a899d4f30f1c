// The per-frame update: samples the pointer, touch points and back key into
// fields, keeps the update-rate average, drives the music, releases the
// debounce flags, then runs either one step of the asset loader or the
// handler of the current game mode. Nothing here draws except through the
// handlers, which fill the draw queue that the next render replays.
//
// Game modes: 1 title menu, 2 a game has just ended (back to 1 in the same
// update), 4 quit confirmation and 5 click to start (never entered), 10
// playing, 11 start a new game (one update, then 10).
#include "game/myapp.h"
#include "game/tracker/qx_player.h"
#include "modules/tarn/input.h"

namespace {

constexpr int kKeyF11 = 122;
// Controls whose release lets a screen act on the next press.
constexpr int kReleaseControls[] = {0, 3, 5, 8, 10, 11, 12, 13, 14, 15, 99};
// iCade pads type a letter on press and another on release.
struct ICadePair {
  char press, release;
  int button;
};
constexpr ICadePair kICadePairs[] = {{'W', 'E', 0},  {'X', 'Z', 8},  {'A', 'Q', 3},  {'D', 'C', 5},
                                     {'Y', 'T', 13}, {'U', 'F', 14}, {'I', 'M', 15}, {'O', 'G', 16},
                                     {'H', 'R', 10}, {'J', 'N', 11}, {'K', 'P', 12}, {'L', 'V', 17}};

int Upper(int ch) { return ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch; }

}  // namespace

int c_MyApp::p_OnUpdate() {
  but[19] = bb_input_KeyHit(kKeyBack);
  if (bb_input_KeyHit(kKeyF11) != 0) m_FullscreenFlip();

  const int now = bb_app_Millisecs();
  if (now - lmsu > 0) fpsu = 1000 / (now - lmsu);
  fpsua = (fpsua * 9 + fpsu) / 10;
  lmsu = now;

  if (bb_QLV_HasMusic == 1) {
    const int music_on = Set[5] == 1 || Set[5] == 3 ? 1 : 0;
    MusicPlayer->p_Qx_Alive_U(Paused, music_on);
  }

  // Window pixels become virtual units by the scale of the last render.
  // Until a render has measured a window with pixels there is no scale: the
  // pointer keeps its last (at first zero) position and a touch point that
  // is down has no position (NotGiven), so no hit box takes it.
  const bool scaled = scaleX > 0 && scaleY > 0;
  auto virtual_x = [&](float window_x) { return static_cast<int>((window_x - bb_QLV_overscan) / scaleX); };
  auto virtual_y = [&](float window_y) { return static_cast<int>((window_y - bb_QLV_overscan) / scaleY); };
  mwx = mx;
  mwy = my;
  if (scaled) {
    mx = virtual_x(bb_input_MouseX());
    my = virtual_y(bb_input_MouseY());
  }
  // A fresh press shows no motion.
  if (md == 0 && bb_input_MouseDown(0)) {
    mwx = mx;
    mwy = my;
  }
  mdAll = bb_input_MouseDown(0) ? 1 : 0;
  mdAll2 = bb_input_MouseHit(0);

  for (int i = 0; i < td.Length(); ++i) {
    td[i] = 0;
    tx[i] = ty[i] = kNotGiven;
    if (bb_input_TouchDown(i)) {
      td[i] = 1;
      if (scaled) {
        tx[i] = virtual_x(bb_input_TouchX(i));
        ty[i] = virtual_y(bb_input_TouchY(i));
      }
      mdAll = 1;
    }
  }
  md = bb_input_MouseDown(0) ? 1 : 0;
  if (mdAll == 0) mdis = 0;

  bool any_control = false;
  for (int code : kReleaseControls) any_control = any_control || p_PlayKey(code, 1, 0) != 0;
  if (!any_control) kdis = 0;

  if (kdis == 0 && mdis == 0 && (p_PlayKey(99, 1, 0) || p_PlayKey(13, 1, 0)) && GameMode == kModeTitle &&
      (CreditsOn == 1 || BadgesOn == 1)) {
    CreditsOn = BadgesOn = 0;
    kdis = mdis = 1;
  }

  if (Q_Loader == 0) {
    switch (GameMode) {
      case kModeTitle:
        p_Menu();
        break;
      case kModeGameEnded:
        p_LoadMenu();
        GameMode = kModeTitle;
        break;
      case kModeQuit:
        p_OuyaQuit();
        break;
      case kModeClickToStart:
        p_WaitStart(0);
        break;
      case kModePlaying:
        p_Game();
        p_InGame();
        break;
      case kModeNewGame:
        p_LoadGame();
        break;
      default:
        break;
    }
    if (GameMode == kModePlaying && EndofGame > 0) p_GameOver();
    // The overlay fades out over the menu; just after a game ends it runs
    // a second time in this update.
    if (GameMode == kModeTitle || GameMode == kModeGameEnded) p_GameOver();
    if (GameMode == kModeTitle && (CreditsOn == 1 || CreditsIn >= 1)) p_CreditBox();
    if (CreditsOn == 0 && CreditsIn > 0) CreditsIn -= 1;
    if (CreditsOn == 1 && CreditsIn < 30) CreditsIn += 1;
    if (GameMode == kModeTitle && BadgesOn == 1) p_BadgesBox();
  }
  // Read again: a handler that restarted loading gets its first step now.
  if (Q_Loader > 0) p_Loader();

  if (bb_QLV_iCadeControls == 1) {
    for (int ch = bb_input_GetChar(); ch != 0; ch = bb_input_GetChar()) {
      for (const ICadePair& pair : kICadePairs) {
        if (Upper(ch) == pair.press) but[pair.button] = 2;
        if (Upper(ch) == pair.release) but[pair.button] = 0;
      }
    }
  }
  // Buttons pressed for one update let go; held iCade buttons (2) stay.
  for (int i = 0; i < but.Length(); ++i) {
    if (but[i] == 1) but[i] = 0;
  }
  // The on-screen pad, tilt control and debug overlay of the touch
  // platforms stay switched off on the desktop (bb_QLV_OnScreenControls,
  // bb_QLV_AccelerometerControls and bb_QLV_DebugMode never change), so the
  // desktop game has none of them.
  p_ShowBadges();
  return 0;
}

int c_MyApp::p_LoadGame() {
  Score = 0;
  EndofGame = 0;
  Ending = 0;
  GameMode = kModePlaying;
  // Level is still the one the previous game reached, so each game has
  // different music.
  if (bb_QLV_HasMusic == 1) MusicPlayer->p_Qx_StartTune((Level + GameType * 3) % 4, Level + GameType * 3717, 4);
  gw = 31;
  gh = 23;
  LevInk = 1;
  pFell = 0;
  pfall = 0;
  Lives = GameType == 3 ? 0 : 3;
  Level = 1;
  p_GetLevel(1);
  return 0;
}
