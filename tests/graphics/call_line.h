// "Name a b c": how the recording stand-ins write down one call, each
// argument printed as a number.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

template <typename... Args>
std::string CallLine(const char* name, Args... args) {
  std::string line = name;
  for (double a : std::initializer_list<double>{static_cast<double>(args)...}) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %g", a);
    line += buf;
  }
  return line;
}
