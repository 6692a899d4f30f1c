// The desktop game object's window, main loop and event delivery.
#include "native/glfw_game.h"

#include <GLFW/glfw3.h>

#include <algorithm>

#include "native/sys.h"

int glfwGraphicsSeq = 0;

BBGlfwGame* BBGlfwGame::_glfwGame = nullptr;

namespace {

constexpr char kWindowTitle[] = "Wendlefoss";

BBGlfwGame::VideoMode PrimaryDesktopMode() {
  BBGlfwGame::VideoMode mode;
  // GLFW 3.3 may have no primary monitor at all (a headless server).
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* vid = monitor ? glfwGetVideoMode(monitor) : nullptr;
  if (vid) mode = {vid->width, vid->height, vid->redBits, vid->greenBits, vid->blueBits, vid->refreshRate};
  return mode;
}

// GLFW calls back from C: nothing may unwind through it.
template <typename Body>
void Guarded(Body&& body) {
  try {
    body();
  } catch (const ExitUnwind&) {
    throw;
  } catch (...) {
    bbDieUncaught("exception in a window-system callback");
  }
}

}  // namespace

BBGlfwGame::BBGlfwGame() : BBGlfwGame(PrimaryDesktopMode()) {}

BBGlfwGame::BBGlfwGame(const VideoMode& desktop) : _desktopMode(desktop) { _glfwGame = this; }

BBGlfwGame::~BBGlfwGame() {
  if (_glfwGame == this) _glfwGame = nullptr;
}

void BBGlfwGame::SetUpdateRate(int hertz) {
  BBGame::SetUpdateRate(hertz);
  if (hertz != 0) _updatePeriod = 1.0 / hertz;
  _nextUpdate = 0.0;
}

int BBGlfwGame::Millisecs() { return static_cast<int>(GetTime() * 1000.0); }

double BBGlfwGame::GetTime() { return sys::Seconds(); }

void BBGlfwGame::Sleep(double seconds) { sys::SleepMillis(static_cast<int>(seconds * 1000.0)); }

void BBGlfwGame::PumpEvents(bool wait) {
  if (wait) {
    glfwWaitEvents();
  } else {
    glfwPollEvents();
  }
}

bool BBGlfwGame::WindowFocused() { return _window && _windowFocused; }

void BBGlfwGame::SwapBuffers() {
  if (_window) glfwSwapBuffers(_window);
}

bool BBGlfwGame::WindowShouldClose() { return _window && glfwWindowShouldClose(_window); }

void BBGlfwGame::OpenUrl(const String& url) { sys::OpenUrl(url.ToNarrow()); }

void BBGlfwGame::SetMouseVisible(bool visible) {
  if (_window) glfwSetInputMode(_window, GLFW_CURSOR, visible ? GLFW_CURSOR_NORMAL : GLFW_CURSOR_HIDDEN);
}

void BBGlfwGame::SetSwapInterval(int interval) {
  _swapInterval = interval;
  if (interval >= 0 && _window) glfwSwapInterval(interval);
}

Array<BBDisplayMode> BBGlfwGame::GetDisplayModes() {
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  int count = 0;
  const GLFWvidmode* modes = monitor ? glfwGetVideoModes(monitor, &count) : nullptr;
  int kept = 0;
  for (int i = 0; i < count; ++i) kept += modes[i].refreshRate == 0 || modes[i].refreshRate == 60;
  Array<BBDisplayMode> result(kept);
  for (int i = 0, k = 0; i < count; ++i) {
    if (modes[i].refreshRate == 0 || modes[i].refreshRate == 60) result[k++] = {modes[i].width, modes[i].height};
  }
  return result;
}

std::optional<BBDisplayMode> BBGlfwGame::GetDesktopMode() {
  return BBDisplayMode{_desktopMode.width, _desktopMode.height};
}

// ---------------------------------------------------------------------------
// Window

void BBGlfwGame::ReleaseHeldKeys() {
  // GLFW rejects key numbers below the space bar, and none of them has a code.
  for (int key = GLFW_KEY_SPACE; key <= GLFW_KEY_LAST; ++key) {
    int code = TransKey(key);
    if (!code || glfwGetKey(_window, key) != GLFW_PRESS) continue;
    KeyEvent(kEventKeyUp, code);
    HoldOverWindowChange(key);
  }
}

void BBGlfwGame::HoldOverWindowChange(int glfw_key) {
  if (std::find(_keysHeldOver.begin(), _keysHeldOver.end(), glfw_key) == _keysHeldOver.end()) {
    _keysHeldOver.push_back(glfw_key);
  }
}

bool BBGlfwGame::DropHeldOverEvent(int glfw_key, int action) {
  auto held = std::find(_keysHeldOver.begin(), _keysHeldOver.end(), glfw_key);
  if (held == _keysHeldOver.end()) return false;
  // GLFW releases every key its window has down when the window loses the
  // focus, after telling of the loss: such a release is no sign that the
  // player let go, and the key's repeats once the focus is back would read
  // as a new press.
  if (action == GLFW_RELEASE && WindowFocused()) _keysHeldOver.erase(held);
  return true;
}

void BBGlfwGame::FindKeysLetGo() {
  // A release on the new window reaches the game only if that window saw
  // the key go down: one let go before it repeated is found here instead,
  // and so is one let go while another program had the focus.
  _keysLetGo.clear();
  for (int key : _keysHeldOver) {
    if (!KeyDownOnKeyboard(key)) _keysLetGo.push_back(key);
  }
}

void BBGlfwGame::EndHoldsOfKeysLetGo() {
  for (int key : _keysLetGo) {
    auto held = std::find(_keysHeldOver.begin(), _keysHeldOver.end(), key);
    if (held != _keysHeldOver.end()) _keysHeldOver.erase(held);
  }
  _keysLetGo.clear();
}

GLFWwindow* BBGlfwGame::CreateWindow(int width, int height, int flags, GLFWmonitor* monitor) {
  glfwWindowHint(GLFW_RED_BITS, 8);
  glfwWindowHint(GLFW_GREEN_BITS, 8);
  glfwWindowHint(GLFW_BLUE_BITS, 8);
  glfwWindowHint(GLFW_ALPHA_BITS, 0);
  glfwWindowHint(GLFW_DEPTH_BITS, (flags & kWindowDepthBuffer) ? 32 : 0);
  glfwWindowHint(GLFW_STENCIL_BITS, 0);
  glfwWindowHint(GLFW_RESIZABLE, (flags & kWindowResizable) ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_DECORATED, (flags & kWindowDecorated) ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_FLOATING, (flags & kWindowFloating) ? GLFW_TRUE : GLFW_FALSE);
  // A window is created hidden, to be shown once it is centred.
  glfwWindowHint(GLFW_VISIBLE, monitor ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_DOUBLEBUFFER, (flags & kWindowSingleBuffered) ? GLFW_FALSE : GLFW_TRUE);
  glfwWindowHint(GLFW_SAMPLES, 0);
  glfwWindowHint(GLFW_REFRESH_RATE, 60);
  return glfwCreateWindow(width, height, kWindowTitle, monitor, nullptr);
}

void BBGlfwGame::SetDeviceWindow(int width, int height, int flags) {
  _focus = false;
  if (_window) {
    ReleaseHeldKeys();
    glfwDestroyWindow(_window);
    _window = nullptr;
    WatchX11Window();
  }

  // Full screen goes on the first monitor (the second with its flag, when
  // there is one). Without a monitor or a real desktop size the game stays
  // in a window rather than failing.
  GLFWmonitor* monitor = nullptr;
  if (flags & kWindowFullscreen) {
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    const int index = std::min((flags & kWindowSecondMonitor) ? 1 : 0, count - 1);
    if (index >= 0 && width > 0 && height > 0) monitor = monitors[index];
  }
  if (!monitor) {
    flags &= ~kWindowFullscreen;
    if (width <= 0 || height <= 0) {
      width = _width > 0 ? _width : 640;
      height = _height > 0 ? _height : 480;
    }
  }

  _window = CreateWindow(width, height, flags, monitor);
  if (!_window) {
    bbPrint("glfwCreateWindow FAILED!");
    bbExit(kFatalExitStatus);
  }
  _width = width;
  _height = height;
  ++glfwGraphicsSeq;

  if (!(flags & kWindowFullscreen)) {
    glfwSetWindowPos(_window, (_desktopMode.width - width) / 2, (_desktopMode.height - height) / 2);
    glfwShowWindow(_window);
  }
  glfwMakeContextCurrent(_window);
  if (_swapInterval >= 0) glfwSwapInterval(_swapInterval);

  glfwSetKeyCallback(_window, OnKey);
  glfwSetCharCallback(_window, OnChar);
  glfwSetMouseButtonCallback(_window, OnMouseButton);
  glfwSetCursorPosCallback(_window, OnCursorPos);
  glfwSetWindowCloseCallback(_window, OnWindowClose);
  glfwSetWindowSizeCallback(_window, OnWindowSize);
  // Asked once; from here on each change arrives as an event.
  _windowFocused = glfwGetWindowAttrib(_window, GLFW_FOCUSED) != 0;
  glfwSetWindowFocusCallback(_window, OnWindowFocus);
  WatchX11Window();
}

// ---------------------------------------------------------------------------
// Main loop

void BBGlfwGame::UpdateEvents() {
  // The keyboard is asked before the events are handled, and the holds of
  // the keys it found up end only after them. Whatever such a key sent
  // before it was let go (its last repeat, its release) reached the game
  // before the answer did, so the events handled next still meet the hold;
  // asked after them, a repeat that arrived during the question would come
  // after the hold had ended and read as a new press. While suspended the
  // loop first waits for an event, and asks after the wait rather than act
  // on an answer from before it; what reached the game before that answer
  // is then handled before the holds end.
  const bool wait = _suspended;
  if (!wait) FindKeysLetGo();
  PumpEvents(wait);
  if (wait) {
    FindKeysLetGo();
    if (!_keysLetGo.empty()) PumpEvents(false);
  }
  EndHoldsOfKeysLetGo();
  if (WindowFocused()) {
    _focus = true;
    if (_suspended) {
      ResumeGame();
      _nextUpdate = 0.0;
    }
  } else if (_focus && !_suspended) {
    // The focus flag stays set, so one loss suspends once; a new window has
    // it cleared and so cannot suspend before it has had the focus.
    SuspendGame();
    _nextUpdate = 0.0;
  }
}

void BBGlfwGame::Run() {
  SetDeviceWindow(640, 480, kWindowResizable | kWindowDecorated);
  StartGame();

  while (!WindowShouldClose()) {
    RenderGame();
    if (WindowLost()) CloseLostWindow();
    SwapBuffers();

    if (_nextUpdate != 0.0) {
      double delay = _nextUpdate - GetTime();
      if (delay > 0) Sleep(delay);
    }

    UpdateEvents();
    if (WindowLost()) CloseLostWindow();
    if (_suspended) continue;

    if (_updateRate == 0) {
      UpdateGame();
      continue;
    }

    if (_nextUpdate == 0.0) _nextUpdate = GetTime();
    // The first update of a pass is not checked for being due: the sleep
    // above may end a millisecond early.
    int updates = 0;
    for (; updates < kMaxUpdatesPerPass; ++updates) {
      UpdateGame();
      if (_nextUpdate == 0.0) break;  // the update changed the rate
      _nextUpdate += _updatePeriod;
      if (_nextUpdate > GetTime()) break;
    }
    // Still behind after the last catch-up update: drop the backlog.
    if (updates == kMaxUpdatesPerPass) _nextUpdate = 0.0;
  }
}

// ---------------------------------------------------------------------------
// Callbacks: window-system events become the game's key and mouse events.

void BBGlfwGame::OnKey(GLFWwindow*, int key, int, int action, int) {
  Guarded([&] {
    int code = TransKey(key);
    if (!code || !_glfwGame || _glfwGame->DropHeldOverEvent(key, action)) return;
    if (action == GLFW_RELEASE) {
      _glfwGame->KeyEvent(kEventKeyUp, code);
      return;
    }
    _glfwGame->KeyEvent(kEventKeyDown, code);
    if (int chr = KeyToChar(code)) _glfwGame->KeyEvent(kEventKeyChar, chr);
  });
}

void BBGlfwGame::OnChar(GLFWwindow*, unsigned int code_point) {
  Guarded([&] {
    if (_glfwGame) _glfwGame->KeyEvent(kEventKeyChar, static_cast<int>(code_point));
  });
}

void BBGlfwGame::OnMouseButton(GLFWwindow* window, int button, int action, int) {
  Guarded([&] {
    if (!_glfwGame || button < GLFW_MOUSE_BUTTON_1 || button > GLFW_MOUSE_BUTTON_3) return;
    double x = 0, y = 0;
    if (window) glfwGetCursorPos(window, &x, &y);
    int event = action == GLFW_PRESS ? kEventMouseDown : kEventMouseUp;
    _glfwGame->MouseEvent(event, button, static_cast<float>(x), static_cast<float>(y));
  });
}

void BBGlfwGame::OnCursorPos(GLFWwindow*, double x, double y) {
  Guarded([&] {
    if (_glfwGame) _glfwGame->MouseEvent(kEventMouseMove, -1, static_cast<float>(x), static_cast<float>(y));
  });
}

void BBGlfwGame::OnWindowClose(GLFWwindow* window) {
  Guarded([&] {
    // Closing is the game's decision: the request becomes the close key.
    if (window) glfwSetWindowShouldClose(window, GLFW_FALSE);
    if (_glfwGame) _glfwGame->PressCloseKey();
  });
}

void BBGlfwGame::PressCloseKey() {
  constexpr int kKeyClose = 432;
  KeyEvent(kEventKeyDown, kKeyClose);
  KeyEvent(kEventKeyUp, kKeyClose);
}

void BBGlfwGame::OnWindowFocus(GLFWwindow* window, int focused) {
  if (_glfwGame && window == _glfwGame->_window) _glfwGame->_windowFocused = focused != 0;
}

void BBGlfwGame::OnWindowSize(GLFWwindow*, int width, int height) {
  if (!_glfwGame) return;
  _glfwGame->_width = width;
  _glfwGame->_height = height;
}
