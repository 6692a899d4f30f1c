// Linked into the programs that open windows, in the sanitizer build only:
// shared libraries are never unloaded there.
//
// Mesa's OpenGL driver, which Mesa's GLX library (libGLX_mesa) loads, keeps
// memory from its one-time set-up in its own globals. When GLFW closes its
// display the driver is unloaded and that memory looks leaked, from a library
// whose name is gone; kept loaded, the driver still holds it, and the leak
// check sees only what the project itself loses.
extern "C" int dlclose(void*) { return 0; }
