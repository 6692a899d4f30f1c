// main() for test programs that need a display: one private Xvfb for the
// whole program, and the guard of every test program's main.
#include <gtest/gtest.h>

#include "tests/support/end_guard.h"
#include "tests/support/xvfb.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  GuardAgainstEndsMidRun();
  ::testing::AddGlobalTestEnvironment(new XvfbEnvironment());
  return RUN_ALL_TESTS();
}
