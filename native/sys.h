// Operating-system services: the one file a port to another system replaces.
//
// A monotonic clock, a millisecond sleep, the executable's own path (the base
// of the data folders), and opening a web address in the user's browser.
#pragma once

#include <string>

namespace sys {

// Seconds since the first call, from a clock that never jumps backwards.
double Seconds();

// Blocks the calling thread for at least ms milliseconds (nothing for ms <= 0).
void SleepMillis(int ms);

// Absolute path of the running executable; when the system will not say,
// the path it was started as, resolved against the working directory.
std::string ExecutablePath();

// The folder that holds the executable, without a trailing slash.
std::string ExecutableDir();

// Remembers argv[0] as the fallback for ExecutablePath.
void SetProgramName(const char* argv0);

// Hands the address to the desktop's opener without a shell, so nothing in
// the text is interpreted. Returns false when no opener could be started.
bool OpenUrl(const std::string& url);

}  // namespace sys
