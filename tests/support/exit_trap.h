// Lets a test watch the program end without ending the test process.
//
// While an ExitTrap lives, bbExit throws ExitUnwind{status} instead of
// ending the process; ExitStatusOf runs a statement under one and says how
// it ended. Traps nest: each puts back the handler it found.
#pragma once

#include <gtest/gtest.h>

#include "native/runtime/error.h"

class ExitTrap {
 public:
  ExitTrap() : replaced_(bbSetExitHandler(&Throw)) {}
  ~ExitTrap() { bbSetExitHandler(replaced_); }
  ExitTrap(const ExitTrap&) = delete;
  ExitTrap& operator=(const ExitTrap&) = delete;

 private:
  static void Throw(int status) { throw ExitUnwind{status}; }
  ExitHandler replaced_;
};

// Runs statement under an ExitTrap; returns the exit status it ended with,
// or -1 if it returned normally.
template <typename Statement>
int ExitStatusOf(Statement&& statement) {
  ExitTrap trap;
  try {
    statement();
  } catch (const ExitUnwind& exit) {
    return exit.status;
  }
  return -1;
}
