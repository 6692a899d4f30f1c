// The application object's life: construction, start-up, losing and
// regaining the window focus, and the full-screen switch.
#include "game/myapp.h"
#include "game/tracker/qx_player.h"

namespace {

// Window flags: a resizable, decorated window; full screen.
constexpr int kWindowedFlags = 6;
constexpr int kFullscreenFlags = 1;
constexpr int kWindowedWidth = 640;
constexpr int kWindowedHeight = 480;

// The tracker's channels, and how many sample variants of drums, lead,
// accompaniment and bass a tune may pick from.
constexpr int kMusicChannels = 32;
constexpr int kDrumVariants = 4;
constexpr int kLeadVariants = 3;
constexpr int kAccompanyVariants = 3;
constexpr int kBassVariants = 4;

// A running or starting game is paused with its panel shown at rest;
// anywhere else the pause panel is put away.
void ApplyPauseRule(c_MyApp& app) {
  if (app.GameMode > 9) {
    app.Paused = 1;
    app.PausedMove = 1;
    app.PausedIn = static_cast<int>(bb_QLV_jscrh / 2);
  } else {
    app.Paused = app.PausedMove = app.PausedIn = 0;
  }
}

}  // namespace

c_MyApp::c_MyApp() { MusicPlayer = (new c_QxPlayer())->m_new(); }

c_MyApp::~c_MyApp() { delete MusicPlayer; }

c_MyApp* c_MyApp::m_new() {
  c_App::m_new();
  return this;
}

int c_MyApp::p_OnCreate() {
  GameMode = kModeTitle;
  bb_app_SetUpdateRate(kUpdatesPerSecond);
  Q_WW = bb_app_DeviceWidth();
  Q_WH = bb_app_DeviceHeight();
  if (bb_QLV_HasMusic == 1) {
    MusicPlayer->p_Qx_Init(kMusicChannels, kDrumVariants, kLeadVariants, kAccompanyVariants, kBassVariants);
  }
  Q_AX_Level = Q_AY_Level = 0;
  p_Reload();
  GameType = 2;
  MenuIn = -32;
  Paused = 0;
  PausedMove = -1;
  PausedIn = -64;
  for (int i = 0; i < BadgeGet.Length(); ++i) BadgeGet[i] = BadgeTick[i] = 0;
  for (int i = 0; i < 128; ++i) Badge[i] = false;
  for (int i = 0; i < but.Length(); ++i) but[i] = 0;
  for (int i = 0; i < Set.Length(); ++i) Set[i] = 0;
  Set[5] = 1;  // sound mode: music and effects
  for (int i = 0; i <= 30; ++i) High[i] = 0;
  p_Load();
  for (int i = 0; i < chan.Length(); ++i) chan[i] = i;
  return 0;
}

int c_MyApp::p_OnSuspend() {
  p_iCade(0);
  ApplyPauseRule(*this);
  bb_app_SetUpdateRate(kSuspendedUpdatesPerSecond);
  p_Save();
  return 0;
}

int c_MyApp::p_OnResume() {
  ApplyPauseRule(*this);
  bb_app_SetUpdateRate(kUpdatesPerSecond);
  p_iCade(0);
  return 0;
}

int c_MyApp::m_FullscreenFlip() {
  c_DisplayMode* desktop = bb_app_DesktopMode();
  bb_QLV_Plov_Fullscreen = bb_QLV_Plov_Fullscreen == 0 ? 1 : 0;
  // The render pass sees the new size and reloads every asset for it.
  if (bb_QLV_Plov_Fullscreen == 1) {
    bb_app_SetDeviceWindow(desktop->p_Width(), desktop->p_Height(), kFullscreenFlags);
  } else {
    bb_app_SetDeviceWindow(kWindowedWidth, kWindowedHeight, kWindowedFlags);
  }
  return 0;
}
