// The desktop game object: one GLFW window with its OpenGL context, the
// fixed-rate update and render loop, focus-driven suspend and resume, key and
// mouse translation, joysticks and display modes.
//
// Limits: at most 4 catch-up updates per pass of the loop (then the schedule
// restarts instead of building a backlog); 4 joysticks, found among GLFW ids
// 0 to 15; 32 buttons and two sticks per joystick.
//
// Every outside call the loop makes (clock, sleep, event pump, focus, buffer
// swap) and the joystick reads go through protected virtual hooks, so a test
// can run the loop on a manual clock and script a joystick.
#pragma once

#include <vector>

#include "native/bbgame.h"

struct GLFWmonitor;
struct GLFWwindow;

// Incremented whenever SetDeviceWindow creates a window and GL context; a
// surface whose stored value differs must upload its texture again.
extern int glfwGraphicsSeq;

class BBGlfwGame : public BBGame {
 public:
  static constexpr int kMaxUpdatesPerPass = 4;
  static constexpr int kMaxJoysticks = 4;
  static constexpr int kJoystickButtons = 32;

  // Window flag bits of SetDeviceWindow.
  enum WindowFlags {
    kWindowFullscreen = 1,
    kWindowResizable = 2,
    kWindowDecorated = 4,
    kWindowFloating = 8,
    kWindowDepthBuffer = 16,
    kWindowSingleBuffered = 32,
    kWindowSecondMonitor = 64,
  };

  struct VideoMode {
    int width = 0, height = 0, red_bits = 0, green_bits = 0, blue_bits = 0, refresh_rate = 0;
  };

  BBGlfwGame();  // captures the desktop mode of the primary monitor
  ~BBGlfwGame() override;

  static BBGlfwGame* GlfwGame() { return _glfwGame; }

  void SetUpdateRate(int hertz) override;
  int Millisecs() override;
  int CountJoysticks(bool update) override;
  bool PollJoystick(int port, Array<float> joyx, Array<float> joyy, Array<float> joyz, Array<bool> buttons) override;
  void OpenUrl(const String& url) override;
  void SetMouseVisible(bool visible) override;
  int GetDeviceWidth() override { return _width; }
  int GetDeviceHeight() override { return _height; }
  void SetDeviceWindow(int width, int height, int flags) override;
  Array<BBDisplayMode> GetDisplayModes() override;
  std::optional<BBDisplayMode> GetDesktopMode() override;
  void SetSwapInterval(int interval) override;
  String PathToFilePath(const String& path) override;
  unsigned char* LoadImageData(const String& path, int* width, int* height, int* depth,
                               std::vector<unsigned char>* file = nullptr) override;
  unsigned char* LoadAudioData(const String& path, int* length, int* channels, int* format, int* hertz) override;

  GLFWwindow* GetGLFWwindow() { return _window; }
  // The window destroyed by another program, or the display gone: the close
  // key is pressed and released as by the close button, and if the game
  // still runs after that, the fatal error "The game's window was destroyed".
  [[noreturn]] void CloseLostWindow();
  // The executable's folder, "/"-separated, no trailing "/"; found on first use.
  const String& AppDirectory();
  void UpdateEvents();
  void Run();

  static int TransKey(int glfw_key);
  static int KeyToChar(int key);

  // GLFW callbacks; public so a test can synthesise events.
  static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
  static void OnChar(GLFWwindow* window, unsigned int code_point);
  static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
  static void OnCursorPos(GLFWwindow* window, double x, double y);
  static void OnWindowClose(GLFWwindow* window);
  static void OnWindowSize(GLFWwindow* window, int width, int height);
  static void OnWindowFocus(GLFWwindow* window, int focused);

  // The loop's clock: seconds since start-up.
  virtual double GetTime();
  virtual void Sleep(double seconds);

 protected:
  explicit BBGlfwGame(const VideoMode& desktop);

  // Outside calls of the loop, over GLFW here. The focus is what GLFW's
  // focus callback last said, so that no pass of the loop has to ask the
  // X server.
  virtual void PumpEvents(bool wait);
  virtual bool WindowFocused();
  // Whether the key (a GLFW key number) is down on the keyboard now,
  // whichever window has the focus (glfw_x11.cpp). Asked of the X server,
  // so only while a key is held over a window change.
  virtual bool KeyDownOnKeyboard(int glfw_key);
  virtual void SwapBuffers();
  virtual bool WindowShouldClose();

  // Joystick reads, over GLFW here. A missing reading is null.
  virtual bool JoystickPresent(int id);
  virtual const float* JoystickAxes(int id, int* count);
  virtual const unsigned char* JoystickButtons(int id, int* count);

  // A key held when its window was replaced: its key-up went with the old
  // window, and until the player lets go of it nothing it sends to the new
  // one is a key event. Held on past the repeat delay, it repeats into the
  // new window, and GLFW reports its first repeat there as a press.
  void HoldOverWindowChange(int glfw_key);

  VideoMode _desktopMode;
  GLFWwindow* _window = nullptr;
  int _width = 0;
  int _height = 0;
  int _swapInterval = 1;
  bool _focus = true;
  bool _windowFocused = false;  // the window has the input focus now
  double _updatePeriod = 0.0;
  double _nextUpdate = 0.0;  // 0.0: not scheduled, restart from the present
  int _joysticks[kMaxJoysticks] = {};
  int _joystickCount = 0;
  bool _joysticksCounted = false;
  String _appDirectory;

 private:
  GLFWwindow* CreateWindow(int width, int height, int flags, GLFWmonitor* monitor);
  void ReleaseHeldKeys();
  // True when the key event is one of a key held over a window change, and
  // so dropped; its release ends the hold while the window has the focus.
  bool DropHeldOverEvent(int glfw_key, int action);
  // Asks the keyboard which keys held over are up, wherever their releases
  // went; EndHoldsOfKeysLetGo ends their holds once the events that reached
  // the game before the answer have been handled.
  void FindKeysLetGo();
  void EndHoldsOfKeysLetGo();
  // The close key pressed and released, as the window's close button does.
  void PressCloseKey();
  // Watches the window's X display for the window being destroyed from
  // outside (glfw_x11.cpp); WindowLost says whether it has been, reading
  // the events that have arrived.
  void WatchX11Window();
  bool WindowLost();

  std::vector<int> _keysHeldOver;  // GLFW key numbers
  std::vector<int> _keysLetGo;     // held over, found up by the last question

  static BBGlfwGame* _glfwGame;
};
