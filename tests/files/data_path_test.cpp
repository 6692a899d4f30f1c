// Data paths: how the game's asset names become file names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "modules/tarn/data.h"
#include "native/glfw_game.h"

namespace {

struct PathCase {
  const char* path;
  const char* expected;
};

class FixDataPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(FixDataPathTest, CompletesOnlyPathsWithoutSchemeOrRoot) {
  EXPECT_EQ(bb_data_FixDataPath(GetParam().path).ToUtf8(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixDataPathTest,
    ::testing::Values(PathCase{"image.png", "marmox://data/image.png"},
                      PathCase{"sfx/jump.wav", "marmox://data/sfx/jump.wav"},
                      PathCase{"./image.png", "./image.png"},
                      PathCase{"/tmp/x", "/tmp/x"},
                      PathCase{"marmox://data/image.png", "marmox://data/image.png"},
                      PathCase{"marmox://internal/x", "marmox://internal/x"},
                      // The first "/" is not the one after ":/": no scheme.
                      PathCase{"a/b:/c", "marmox://data/a/b:/c"},
                      // A colon without a slash after it is no scheme either.
                      PathCase{"c:x", "marmox://data/c:x"},
                      PathCase{"", "marmox://data/"}));

// A desktop game object that needs no window system, with the executable's
// folder set by the test.
class PathGame : public BBGlfwGame {
 public:
  PathGame() : BBGlfwGame(VideoMode{}) {}
  void SetAppDirectory(const char* folder) { _appDirectory = String(folder); }
};

class PathToFilePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathToFilePathTest, MapsTheGameFoldersBesideTheExecutable) {
  PathGame game;
  game.SetAppDirectory("/opt/Game/bin");
  EXPECT_EQ(game.PathToFilePath(GetParam().path).ToUtf8(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathToFilePathTest,
    ::testing::Values(PathCase{"marmox://data/sfx/a.wav", "/opt/Game/bin/data/sfx/a.wav"},
                      PathCase{"marmox://internal/x", "/opt/Game/bin/internal/x"},
                      PathCase{"marmox://external/y.txt", "/opt/Game/bin/external/y.txt"},
                      PathCase{"marmox://data/", "/opt/Game/bin/data/"},
                      // Any other marmox: form names no file.
                      PathCase{"marmox://music/a.ogg", ""}, PathCase{"marmox:data/a", ""},
                      PathCase{"marmox://datax/a", ""},
                      // Everything else is a file name already.
                      PathCase{"./.marmoxstate", "./.marmoxstate"}, PathCase{"/tmp/x", "/tmp/x"},
                      PathCase{"relative/x", "relative/x"}));

TEST(AppDirectoryTest, IsTheFolderHoldingTheRunningProgram) {
  PathGame game;
  const std::string folder = game.AppDirectory().ToUtf8();
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), '/');
  struct stat info;
  EXPECT_EQ(stat((folder + "/files_test").c_str(), &info), 0) << folder;
  EXPECT_EQ(game.PathToFilePath("marmox://data/a.png").ToUtf8(), folder + "/data/a.png");
}

}  // namespace
