// Console output and fatal runtime errors.
//
// Every console line goes to standard output as UTF-8 and is flushed at once.
// A fatal error prints "Marmox Runtime Error : " and its message, then the
// (here empty) stack of source positions, and ends the process with status
// 255. An error with an empty message is how the game quits: status 0, no
// output. Tests replace the exit step to observe both without dying.
#pragma once

#include "native/runtime/string.h"

int bbPrint(const String& text);
int bbDebugLog(const String& text);

// Empty text: quit with status 0. Anything else: fatal error, status 255.
[[noreturn]] void bbError(const String& message);

// The exception type that the game object's wrappers catch and report.
class ThrowableObject {
 public:
  virtual ~ThrowableObject() = default;
  virtual String Message() const;
};

// Reports an exception that escaped to the game object, then exits with 255.
[[noreturn]] void bbDieUncaught(const String& message);

// Installs the handler that turns SIGSEGV, SIGILL and SIGFPE into fatal
// errors. The handler only writes precomputed bytes and calls _exit.
void bbInstallSignalHandlers();

// The last step of every way out of the program. The default flushes
// standard output and ends the process without running static destructors,
// so no GL or AL object is torn down after its context is gone; in the
// checked (AddressSanitizer) build, an end with status 0 first runs the leak
// check. A test may install a handler that throws instead; it must not
// return.
using ExitHandler = void (*)(int status);

// What a test's exit handler throws to unwind to the test instead of ending
// the process. The guards around window-system callbacks let it through;
// nothing in the game throws it.
struct ExitUnwind {
  int status;
};

// Null restores the default. Returns the handler it replaces, so a test
// that traps ends for a while can put back whatever trapped them before.
ExitHandler bbSetExitHandler(ExitHandler handler);
[[noreturn]] void bbExit(int status);

// Registers a step that hands a system resource back (the audio device) when
// the process really ends through bbExit: most recent first, after a test's
// exit handler has had its chance, never from the signal handler.
void bbAtExit(void (*release)());

constexpr int kFatalExitStatus = 255;  // the -1 of the game's conventions
