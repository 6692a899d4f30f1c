// The desktop window's X display, and what happens when another program
// takes the window or the whole display away from under the game.
//
// Xlib's own handlers end the program with status 1 and a line of Xlib's
// whenever a request fails or the connection breaks. A window destroyed from
// outside (a task manager, a window manager killing it, xkill, a crashed X
// server) is instead treated as the player closing it: the close key is
// pressed and released, so the game ends exactly as through the close
// button. A game that stays open after that has no window left to run in and
// ends with its own fatal-error report.
//
// GLFW reads the window's DestroyNotify and drops it, so the game hears of
// it as Xlib decodes it; and a request that fails because the window is gone
// counts too. GLFW replaces the request-error handler while it creates a
// window, so the handler is installed again after every window creation. Any
// other failed request still goes to Xlib's handler, as before.
#define GLFW_EXPOSE_NATIVE_X11
#define GLFW_EXPOSE_NATIVE_GLX
#include <GLFW/glfw3.h>
#include <GLFW/glfw3native.h>
#include <unistd.h>

#include "native/glfw_game.h"

// Xlib's interface for extensions, which declares the event decoder hook;
// last, for the min and max macros it defines.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace {

XID g_window = 0;    // the game's X window
XID g_drawable = 0;  // and the GLX drawable OpenGL draws into
bool g_window_lost = false;
int (*g_xlib_error_handler)(Display*, XErrorEvent*) = nullptr;
Bool (*g_xlib_destroy_decoder)(Display*, XEvent*, xEvent*) = nullptr;

Bool OnDestroyDecoded(Display* display, XEvent* event, xEvent* wire) {
  const Bool decoded = g_xlib_destroy_decoder(display, event, wire);
  if (g_window && event->type == DestroyNotify && event->xdestroywindow.window == g_window) g_window_lost = true;
  return decoded;
}

bool IsGoneError(const XErrorEvent& error) {
  if (error.resourceid != g_window && error.resourceid != g_drawable) return false;
  // GLX reports its own code for a drawable that is gone; the core codes
  // come from every other request on the window.
  return error.error_code == BadWindow || error.error_code == BadDrawable || error.error_code == BadMatch ||
         error.error_code >= 128;
}

int OnRequestFailed(Display* display, XErrorEvent* error) {
  if (g_window && IsGoneError(*error)) {
    // Nothing may be asked of the display from inside this handler: the loop
    // ends the game after the current request.
    g_window_lost = true;
    return 0;
  }
  return g_xlib_error_handler ? g_xlib_error_handler(display, error) : 0;
}

[[noreturn]] int OnDisplayLost(Display*) {
  // Xlib ends the process when this handler returns, and every further
  // request on the display would come back here.
  static bool ending = false;
  if (ending) _exit(kFatalExitStatus);
  ending = true;
  if (BBGlfwGame* game = BBGlfwGame::GlfwGame()) game->CloseLostWindow();
  bbError("The game's window was destroyed");
}

}  // namespace

void BBGlfwGame::WatchX11Window() {
  // The game's own window change destroys its window too: that is not lost.
  g_window = g_drawable = 0;
  g_window_lost = false;
  Display* display = glfwGetX11Display();
  if (!display || !_window) return;
  g_window = glfwGetX11Window(_window);
  g_drawable = glfwGetGLXWindow(_window);
  if (!g_xlib_destroy_decoder) g_xlib_destroy_decoder = XESetWireToEvent(display, DestroyNotify, OnDestroyDecoded);
  auto previous = XSetErrorHandler(OnRequestFailed);
  if (previous != OnRequestFailed) g_xlib_error_handler = previous;
  XSetIOErrorHandler(OnDisplayLost);
}

bool BBGlfwGame::KeyDownOnKeyboard(int glfw_key) {
  Display* display = glfwGetX11Display();
  const int keycode = glfwGetKeyScancode(glfw_key);
  if (!display || keycode <= 0 || keycode > 255) return false;
  char keys[32];  // one bit per X key code
  XQueryKeymap(display, keys);
  return (static_cast<unsigned char>(keys[keycode / 8]) >> (keycode % 8)) & 1;
}

bool BBGlfwGame::WindowLost() {
  // What has already reached the game is decoded now, without waiting for
  // more, so that a frame is not presented into a window known to be gone
  // (Mesa's software driver then reads past its own buffers).
  if (g_window && !g_window_lost) XEventsQueued(glfwGetX11Display(), QueuedAfterReading);
  return g_window_lost;
}

void BBGlfwGame::CloseLostWindow() {
  PressCloseKey();
  bbError("The game's window was destroyed");
}
