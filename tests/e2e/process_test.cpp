// The real game executable as a player starts it: how it ends and what it
// prints.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/support/game_process.h"
#include "tests/support/x11_close.h"

namespace {

TEST(GameProcess, WithoutADisplayItSaysSoAndFails) {
  int output = -1;
  pid_t pid = StartGame(WENDLEFOSS_EXE, "", &output);
  ASSERT_GT(pid, 0);
  Finished run = WaitForGame(pid, output, std::chrono::seconds(10));
  EXPECT_EQ(run.status, 255);
  EXPECT_NE(run.output.find("glfwInit failed\n"), std::string::npos) << run.output;
}

TEST(GameProcess, ClosingTheWindowEndsTheGameWithStatusZero) {
  const char* display_name = std::getenv("DISPLAY");
  ASSERT_NE(display_name, nullptr);
  int output = -1;
  pid_t pid = StartGame(WENDLEFOSS_EXE, display_name, &output);
  ASSERT_GT(pid, 0);

  Display* display = XOpenDisplay(display_name);
  ASSERT_NE(display, nullptr);
  Window window = 0;
  for (int tries = 0; tries < 500 && !window; ++tries) {
    window = FindWindowNamed(display, DefaultRootWindow(display), "Wendlefoss");
    if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_NE(window, 0u) << "the game's window never appeared";
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  EXPECT_EQ(attributes.width, 640);
  EXPECT_EQ(attributes.height, 480);

  // Let the loop run a little, then click the close button.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  SendCloseRequest(display, window);
  Finished run = WaitForGame(pid, output, std::chrono::seconds(10));
  XCloseDisplay(display);
  EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
