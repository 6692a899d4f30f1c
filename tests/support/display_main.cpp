// main() for test programs that need a display: one private Xvfb for the
// whole program.
#include <gtest/gtest.h>

#include "tests/support/xvfb.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new XvfbEnvironment());
  return RUN_ALL_TESTS();
}
