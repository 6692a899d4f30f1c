// xdotool, the tests' stand-in for a player's keys, pointer and window
// manager, run under a time limit: its --sync waits have none of their own,
// and a window replaced while it waits (F11 makes a new one) would hold the
// test until the runner's timeout.
#pragma once

#include <cstdlib>
#include <string>

// True when xdotool ran the arguments and succeeded within the limit.
inline bool RunXdotool(const std::string& arguments, int limit_seconds = 10) {
  const std::string command = "timeout " + std::to_string(limit_seconds) + " xdotool " + arguments;
  return std::system(command.c_str()) == 0;
}
