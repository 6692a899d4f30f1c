// The application layer: the base class of the one application object, the
// delegate that turns the native game's callbacks into device and application
// calls, and the app module's view of the device, clock and window.
//
// The delegate creates the renderer, audio device and input device when the
// game starts and owns them for the rest of the run.
#pragma once

#include "native/bbgame.h"
#include "native/gxtk_audio.h"
#include "native/gxtk_graphics.h"
#include "modules/tarn/inputdevice.h"

class c_App {
 public:
  virtual ~c_App() = default;
  // Registers this object as the application; a second one is fatal.
  c_App* m_new();

  virtual int p_OnCreate() { return 0; }
  virtual int p_OnSuspend() { return 0; }
  virtual int p_OnResume() { return 0; }
  virtual int p_OnUpdate() { return 0; }
  virtual int p_OnRender() { return 0; }

  virtual int p_OnResize() { return 0; }
  virtual int p_OnLoading() { return 0; }
  [[noreturn]] void p_OnClose();
  [[noreturn]] void p_OnBack();
};

class c_GameDelegate : public BBGameDelegate {
 public:
  c_GameDelegate* m_new() { return this; }

  void StartGame() override;
  void SuspendGame() override;
  void ResumeGame() override;
  void UpdateGame() override;
  void RenderGame() override;
  void KeyEvent(int event, int data) override;
  void MouseEvent(int event, int data, float x, float y) override;
  void TouchEvent(int event, int data, float x, float y) override;
  void MotionEvent(int event, int data, float x, float y, float z) override;
  void DiscardGraphics() override;

  gxtkGraphics* _graphics = nullptr;
  gxtkAudio* _audio = nullptr;
  c_InputDevice* _input = nullptr;
};

class c_DisplayMode {
 public:
  c_DisplayMode* m_new(int width, int height) {
    _width = width;
    _height = height;
    return this;
  }
  c_DisplayMode* m_new2() { return this; }
  int p_Width() const { return _width; }
  int p_Height() const { return _height; }

 private:
  int _width = 0;
  int _height = 0;
};

// Key codes that end the program when pressed.
constexpr int kKeyBack = 416;
constexpr int kKeyClose = 432;

extern c_App* bb_app__app;
extern c_GameDelegate* bb_app__delegate;
extern BBGame* bb_app__game;
extern int bb_app__devWidth;
extern int bb_app__devHeight;
extern Array<c_DisplayMode*> bb_app__displayModes;
extern c_DisplayMode* bb_app__desktopMode;
extern int bb_app__updateRate;

int bb_app_ValidateDeviceWindow(bool notify_app);
int bb_app_EnumDisplayModes();
int bb_app_DeviceWidth();
int bb_app_DeviceHeight();
c_DisplayMode* bb_app_DesktopMode();
int bb_app_SetDeviceWindow(int width, int height, int flags);
int bb_app_SetUpdateRate(int hertz);
int bb_app_Millisecs();
// The saved-state text, "" when there is none.
String bb_app_LoadState();
// Stores the text as the saved state. A failed write keeps the previous state
// and is not reported: the game has nothing better to do than carry on.
int bb_app_SaveState(const String& state);
[[noreturn]] void bb_app_EndApp();
