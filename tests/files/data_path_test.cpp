// Data paths: how the game's asset names become file names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ostream>
#include <string>

#include "modules/tarn/data.h"
#include "native/glfw_game.h"

namespace {

// One table row. Its name becomes the test's suffix through CaseName, and it is what PrintTo
// shows. The path goes in, and the mapping must return expected exactly.
struct PathCase {
  const char* name;
  const char* path;
  const char* expected;
};

// Makes gtest print the case by its name rather than as raw struct bytes.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

std::string CaseName(const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; }

class FixDataPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(FixDataPathTest, CompletesOnlyPathsWithoutSchemeOrRoot) {
  EXPECT_EQ(bb_data_FixDataPath(GetParam().path).ToUtf8(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixDataPathTest,
    ::testing::Values(PathCase{"FileName", "image.png", "marmox://data/image.png"},
                      PathCase{"InAFolder", "sfx/jump.wav", "marmox://data/sfx/jump.wav"},
                      PathCase{"FromTheWorkingFolder", "./image.png", "./image.png"},
                      PathCase{"FromTheRoot", "/tmp/x", "/tmp/x"},
                      PathCase{"DataScheme", "marmox://data/image.png", "marmox://data/image.png"},
                      PathCase{"InternalScheme", "marmox://internal/x", "marmox://internal/x"},
                      // The first "/" is not the one after ":/": no scheme.
                      PathCase{"SlashBeforeTheScheme", "a/b:/c", "marmox://data/a/b:/c"},
                      // A colon without a slash after it is no scheme either.
                      PathCase{"ColonWithoutSlash", "c:x", "marmox://data/c:x"},
                      PathCase{"Empty", "", "marmox://data/"}),
    CaseName);

// A desktop game object that needs no window system, with the executable's
// folder set by the test.
class PathGame : public BBGlfwGame {
 public:
  PathGame() : BBGlfwGame(VideoMode{}) {}
  // Sets the inherited folder directly, so that PathToFilePath maps against a known folder and not
  // the real executable's.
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
    ::testing::Values(PathCase{"DataFile", "marmox://data/sfx/a.wav", "/opt/Game/bin/data/sfx/a.wav"},
                      PathCase{"InternalFile", "marmox://internal/x", "/opt/Game/bin/internal/x"},
                      PathCase{"ExternalFile", "marmox://external/y.txt", "/opt/Game/bin/external/y.txt"},
                      PathCase{"DataFolder", "marmox://data/", "/opt/Game/bin/data/"},
                      // Any other marmox: form names no file.
                      PathCase{"OtherFolder", "marmox://music/a.ogg", ""},
                      PathCase{"SchemeWithoutSlashes", "marmox:data/a", ""},
                      PathCase{"FolderStartingWithData", "marmox://datax/a", ""},
                      // Everything else is a file name already.
                      PathCase{"FromTheWorkingFolder", "./.marmoxstate", "./.marmoxstate"},
                      PathCase{"FromTheRoot", "/tmp/x", "/tmp/x"},
                      PathCase{"RelativeName", "relative/x", "relative/x"}),
    CaseName);

// No folder is set here, so AppDirectory must find it from the running program. Finding
// "files_test" in it ties it to that binary's folder.
TEST(AppDirectoryTest, IsTheFolderHoldingTheRunningProgram) {
  PathGame game;
  const std::string folder = game.AppDirectory().ToUtf8();
  ASSERT_FALSE(folder.empty());
  // With no trailing slash, appending "/data/a.png" gives exactly one separator, as the last check
  // expects.
  EXPECT_NE(folder.back(), '/');
  struct stat info;
  EXPECT_EQ(stat((folder + "/files_test").c_str(), &info), 0) << folder;
  EXPECT_EQ(game.PathToFilePath("marmox://data/a.png").ToUtf8(), folder + "/data/a.png");
}

}  // namespace
