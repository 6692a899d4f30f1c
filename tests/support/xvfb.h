// A private X server for tests that open windows.
//
// XvfbEnvironment starts Xvfb on a free display (it picks the number itself
// and reports it through -displayfd), points DISPLAY at it, selects Mesa's
// software OpenGL, and stops the server by its own pid at the end. Register
// it from a test program's main, or link tests_display_main.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>
#include <vector>

class XvfbEnvironment : public ::testing::Environment {
 public:
  static constexpr const char* kScreen = "1920x1080x24";

  void SetUp() override;
  void TearDown() override;

  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Starts an Xvfb outside gtest (for programs that are not test binaries),
// with further server options options; returns the display name, or "" on
// failure. Stop it with StopXvfb.
std::string StartXvfb(pid_t* pid, const std::vector<std::string>& options = {});
void StopXvfb(pid_t pid);
