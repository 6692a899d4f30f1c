// main() of every test program: GoogleTest, guarded against the process
// ending in the middle of the run.
#include <gtest/gtest.h>

#include "tests/support/end_guard.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  GuardAgainstEndsMidRun();
  return RUN_ALL_TESTS();
}
