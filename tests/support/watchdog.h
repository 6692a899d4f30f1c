// For steps that must never wait (opening a FIFO, say): while a Watchdog
// lives, a step that has not finished after its time ends the test program
// with a line on standard output saying which step hung, so the test fails at
// once instead of hanging until ctest's timeout. One at a time.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cstring>

class Watchdog {
 public:
  explicit Watchdog(const char* step, unsigned seconds = 10) {
    step_ = step;
    signal(SIGALRM, &Bark);
    alarm(seconds);
  }
  ~Watchdog() { alarm(0); }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  // Standard output, because a test may be capturing standard error.
  static void Bark(int) {
    constexpr char kPrefix[] = "\nwatchdog: this step never finished: ";
    if (write(STDOUT_FILENO, kPrefix, sizeof kPrefix - 1) < 0 ||
        write(STDOUT_FILENO, step_, std::strlen(step_)) < 0 || write(STDOUT_FILENO, "\n", 1) < 0) {
      // Nothing more to say it with.
    }
    _exit(1);
  }

  static inline const char* step_ = "";
};
