#include "modules/tarn/app.h"

#include <map>
#include <memory>
#include <vector>

#include "modules/tarn/audio.h"
#include "modules/tarn/graphics.h"
#include "modules/tarn/image.h"
#include "modules/tarn/input.h"

c_App* bb_app__app = nullptr;
c_GameDelegate* bb_app__delegate = nullptr;
BBGame* bb_app__game = nullptr;
int bb_app__devWidth = 0;
int bb_app__devHeight = 0;
Array<c_DisplayMode*> bb_app__displayModes;
c_DisplayMode* bb_app__desktopMode = nullptr;
int bb_app__updateRate = 0;

namespace {

// The display modes handed out by the last listing, the desktop mode among
// them; listing again frees the previous ones.
std::vector<std::unique_ptr<c_DisplayMode>> g_listed_modes;

c_DisplayMode* NewDisplayMode(std::vector<std::unique_ptr<c_DisplayMode>>& owner, int width, int height) {
  owner.push_back(std::make_unique<c_DisplayMode>());
  return owner.back()->m_new(width, height);
}

}  // namespace

// ---------------------------------------------------------------------------
// c_App

c_App* c_App::m_new() {
  if (bb_app__app) bbError("App has already been created");
  bb_app__app = this;
  bb_app__delegate = (new c_GameDelegate())->m_new();
  bb_app__game->SetDelegate(bb_app__delegate);
  return this;
}

void c_App::p_OnClose() { bb_app_EndApp(); }

void c_App::p_OnBack() { p_OnClose(); }

// ---------------------------------------------------------------------------
// c_GameDelegate

void c_GameDelegate::StartGame() {
  _graphics = new gxtkGraphics();
  bb_graphics_SetGraphicsDevice(_graphics);
  bb_graphics_SetFont(nullptr, 32);
  // Opened after the first frame is on the screen (see UpdateGame).
  _audio = new gxtkAudio(gxtkAudio::kOpenOnFirstUse);
  bb_audio_SetAudioDevice(_audio);
  _input = (new c_InputDevice())->m_new();
  bb_input_SetInputDevice(_input);
  bb_app_ValidateDeviceWindow(false);
  bb_app_EnumDisplayModes();
  bb_app__app->p_OnCreate();
}

void c_GameDelegate::SuspendGame() {
  // The application saves and pauses while its sounds are still playing.
  bb_app__app->p_OnSuspend();
  _audio->Suspend();
}

void c_GameDelegate::ResumeGame() {
  _audio->Resume();
  bb_app__app->p_OnResume();
}

void c_GameDelegate::UpdateGame() {
  // The first update follows the first frame: opening the audio device
  // before it would keep the window empty that much longer. Whatever needs
  // the device sooner opens it then.
  _audio->OpenDevice();
  bb_app_ValidateDeviceWindow(true);
  _input->p_BeginUpdate();
  bb_app__app->p_OnUpdate();
  _input->p_EndUpdate();
}

void c_GameDelegate::RenderGame() {
  bb_app_ValidateDeviceWindow(true);
  // A minimised window has no pixels to draw and no scale to lay out by.
  // This is the one guard: neither the renderer nor the game's render pass
  // ever sees a window without pixels.
  if (bb_app_DeviceWidth() <= 0 || bb_app_DeviceHeight() <= 0) return;
  const int mode = _graphics->BeginRender();
  if (mode) bb_graphics_BeginRender();
  if (mode == 2) {
    bb_app__app->p_OnLoading();
  } else {
    bb_app__app->p_OnRender();
  }
  if (mode) bb_graphics_EndRender();
  _graphics->EndRender();
}

void c_GameDelegate::KeyEvent(int event, int data) {
  _input->p_KeyEvent(event, data);
  if (event != kEventKeyDown) return;
  if (data == kKeyClose) bb_app__app->p_OnClose();
  if (data == kKeyBack) bb_app__app->p_OnBack();
}

void c_GameDelegate::MouseEvent(int event, int data, float x, float y) { _input->p_MouseEvent(event, data, x, y); }

void c_GameDelegate::TouchEvent(int event, int data, float x, float y) { _input->p_TouchEvent(event, data, x, y); }

void c_GameDelegate::MotionEvent(int event, int data, float x, float y, float z) {
  _input->p_MotionEvent(event, data, x, y, z);
}

void c_GameDelegate::DiscardGraphics() { _graphics->DiscardGraphics(); }

// ---------------------------------------------------------------------------
// The app module

int bb_app_ValidateDeviceWindow(bool notify_app) {
  const int w = bb_app__game->GetDeviceWidth();
  const int h = bb_app__game->GetDeviceHeight();
  if (w == bb_app__devWidth && h == bb_app__devHeight) return 0;
  bb_app__devWidth = w;
  bb_app__devHeight = h;
  if (notify_app) bb_app__app->p_OnResize();
  return 0;
}

int bb_app_EnumDisplayModes() {
  std::vector<std::unique_ptr<c_DisplayMode>> listed;
  Array<BBDisplayMode> modes = bb_app__game->GetDisplayModes();
  std::map<int, c_DisplayMode*> seen;
  std::vector<c_DisplayMode*> unique;
  for (const BBDisplayMode& mode : modes) {
    const int key = (mode.width << 16) | mode.height;
    if (seen.count(key)) continue;
    c_DisplayMode* display_mode = NewDisplayMode(listed, mode.width, mode.height);
    seen[key] = display_mode;
    unique.push_back(display_mode);
  }
  bb_app__displayModes = Array<c_DisplayMode*>(static_cast<int>(unique.size()));
  for (int i = 0; i < bb_app__displayModes.Length(); ++i) bb_app__displayModes[i] = unique[i];

  std::optional<BBDisplayMode> desktop = bb_app__game->GetDesktopMode();
  bb_app__desktopMode = desktop ? NewDisplayMode(listed, desktop->width, desktop->height)
                                : NewDisplayMode(listed, bb_app_DeviceWidth(), bb_app_DeviceHeight());
  g_listed_modes.swap(listed);
  return 0;
}

int bb_app_DeviceWidth() { return bb_app__devWidth; }

int bb_app_DeviceHeight() { return bb_app__devHeight; }

c_DisplayMode* bb_app_DesktopMode() { return bb_app__desktopMode; }

int bb_app_SetDeviceWindow(int width, int height, int flags) {
  bb_app__game->SetDeviceWindow(width, height, flags);
  bb_app_ValidateDeviceWindow(false);
  return 0;
}

int bb_app_SetUpdateRate(int hertz) {
  bb_app__updateRate = hertz;
  bb_app__game->SetUpdateRate(hertz);
  return 0;
}

int bb_app_Millisecs() { return bb_app__game->Millisecs(); }

String bb_app_LoadState() { return bb_app__game->LoadState(); }

int bb_app_SaveState(const String& state) {
  bb_app__game->SaveState(state);
  return 0;
}

void bb_app_EndApp() { bbError(""); }
