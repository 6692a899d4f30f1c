// The real game executable as a player starts it: how it ends and what it
// prints.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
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

// Clicking the close button ends the game with status 0, and so does another
// program destroying the window or cutting the game's connection to the
// display (Xlib's own handlers would end it with 1).
struct WindowEnd {
  const char* name;
  int (*act)(Display*, XID);
};

void PrintTo(const WindowEnd& end, std::ostream* os) { *os << end.name; }

class WindowEnded : public ::testing::TestWithParam<WindowEnd> {};

TEST_P(WindowEnded, EndsTheGameWithStatusZero) {
  const char* display_name = std::getenv("DISPLAY");
  ASSERT_NE(display_name, nullptr);
  int output = -1;
  pid_t pid = StartGame(WENDLEFOSS_EXE, display_name, &output);
  ASSERT_GT(pid, 0);
  Display* display = OpenGameDisplay(display_name);
  ASSERT_NE(display, nullptr);
  // Mapped only once it is wholly made, OpenGL drawable and all.
  Window window = WaitForGameWindow(display);
  ASSERT_NE(window, 0u) << "the game's window never appeared";
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  EXPECT_EQ(attributes.width, 640);
  EXPECT_EQ(attributes.height, 480);

  // Let the loop run a little first.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  GetParam().act(display, window);
  XFlush(display);
  Finished run = WaitForGame(pid, output, std::chrono::seconds(10));
  XCloseDisplay(display);
  EXPECT_EQ(run.status, 0) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowEnded,
                         ::testing::Values(WindowEnd{"CloseButton",
                                                     [](Display* display, XID window) {
                                                       SendCloseRequest(display, window);
                                                       return 0;
                                                     }},
                                           WindowEnd{"DestroyedFromOutside", XDestroyWindow},
                                           WindowEnd{"ConnectionKilledFromOutside", XKillClient}),
                         [](const auto& info) { return info.param.name; });

// A FIFO where the saved state belongs, which a plain open would wait on for
// a writer: the game starts, says why it will not save, answers its close
// button, and leaves the FIFO as it found it.
TEST(GameProcess, AFifoInPlaceOfTheStateNeitherFreezesItNorIsReplaced) {
  const char* display_name = std::getenv("DISPLAY");
  ASSERT_NE(display_name, nullptr);
  char name[] = "/tmp/wendlefoss-fifo-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const std::string folder = name, state = folder + "/.marmoxstate";
  ASSERT_EQ(mkfifo(state.c_str(), 0600), 0);
  int output = -1;
  pid_t pid = StartGame(WENDLEFOSS_EXE, display_name, &output, folder);
  ASSERT_GT(pid, 0);
  Display* display = OpenGameDisplay(display_name);
  ASSERT_NE(display, nullptr);
  Window window = WaitForGameWindow(display);
  ASSERT_NE(window, 0u) << "the game's window never appeared";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  SendCloseRequest(display, window);
  Finished run = WaitForGame(pid, output, std::chrono::seconds(10));
  XCloseDisplay(display);
  EXPECT_EQ(run.status, 0) << "the game froze; its output: " << run.output;
  EXPECT_NE(run.output.find("wendlefoss: saved state " + state + ": is a FIFO, not a file;"), std::string::npos)
      << run.output;
  struct stat kept;
  ASSERT_EQ(lstat(state.c_str(), &kept), 0);
  EXPECT_TRUE(S_ISFIFO(kept.st_mode));
  std::filesystem::remove_all(folder);
}

}  // namespace
