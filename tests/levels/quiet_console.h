// Standard output sent to /dev/null for as long as the object lives: the
// game logs every death of every trial move, and a route search tries many.
#pragma once

#include <unistd.h>

#include <cstdio>

class QuietConsole {
 public:
  QuietConsole() : saved_(dup(1)) {
    std::fflush(stdout);
    FILE* null = std::fopen("/dev/null", "w");
    if (null != nullptr) {
      dup2(fileno(null), 1);
      std::fclose(null);
    }
  }
  ~QuietConsole() {
    std::fflush(stdout);
    dup2(saved_, 1);
    close(saved_);
  }
  QuietConsole(const QuietConsole&) = delete;
  QuietConsole& operator=(const QuietConsole&) = delete;

 private:
  int saved_;
};
