// The saved-state file and the other file operations of the game object.
// Every test runs in a fresh temporary working directory, where the state
// file lives.
#include <dirent.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "modules/tarn/app.h"
#include "native/bbgame.h"
#include "tests/support/watchdog.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr char kStateFile[] = ".marmoxstate";
constexpr size_t kStateReadLimit = 64 * 1024;

Bytes ReadFile(const std::string& path) {
  Bytes bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return bytes;
  int c;
  while ((c = std::fgetc(file)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
  std::fclose(file);
  return bytes;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

Bytes Ascii(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A state as the game writes it: 98 numbers, each followed by "|".
std::string TypicalState() {
  std::string text;
  for (int i = 0; i < 98; ++i) text += std::to_string(i * 7919 - 300000) + "|";
  return text;
}

class StateFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_cwd_ = cwd;
    char pattern[] = "/tmp/wendlefoss-state-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }

  void TearDown() override {
    ASSERT_EQ(chdir(old_cwd_.c_str()), 0);
    for (const std::string& name : Listing()) std::remove((dir_ + "/" + name).c_str());
    rmdir(dir_.c_str());
  }

  // The names in the working directory, sorted.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    if (DIR* dir = opendir(dir_.c_str())) {
      while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  BBGame game_;
  std::string old_cwd_;
  std::string dir_;
};

struct RoundTripCase {
  const char* name;
  std::u16string text;
  Bytes file;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class StateRoundTripTest : public StateFileTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(StateRoundTripTest, WritesExactlyTheUtf8AndReadsItBack) {
  const String text(GetParam().text);
  ASSERT_EQ(game_.SaveState(text), 0);
  EXPECT_EQ(ReadFile(kStateFile), GetParam().file);
  EXPECT_EQ(Listing(), std::vector<std::string>{kStateFile}) << "no temporary file is left behind";
  EXPECT_EQ(game_.LoadState(), text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StateRoundTripTest,
    ::testing::Values(RoundTripCase{"Typical", String(TypicalState().c_str()).Units(), Ascii(TypicalState())},
                      RoundTripCase{"Empty", u"", {}},
                      RoundTripCase{"NonAscii", u"\u00E9|\u20AC|", {0xC3, 0xA9, 0x7C, 0xE2, 0x82, 0xAC, 0x7C}}),
    [](const auto& info) { return info.param.name; });

TEST_F(StateFileTest, NoFileReadsAsNoState) { EXPECT_EQ(game_.LoadState(), String()); }

TEST_F(StateFileTest, ASaveReplacesTheWholeFile) {
  ASSERT_EQ(game_.SaveState(TypicalState().c_str()), 0);
  ASSERT_EQ(game_.SaveState("1|2|"), 0);
  EXPECT_EQ(ReadFile(kStateFile), Ascii("1|2|"));
  EXPECT_EQ(Listing(), std::vector<std::string>{kStateFile});
}

TEST_F(StateFileTest, TheAppModuleGoesThroughTheGameObject) {
  BBGame* const previous = bb_app__game;
  bb_app__game = &game_;
  bb_app_SaveState("5|6|");
  EXPECT_EQ(ReadFile(kStateFile), Ascii("5|6|"));
  EXPECT_EQ(bb_app_LoadState(), String("5|6|"));
  bb_app__game = previous;
}

TEST_F(StateFileTest, ReadsFilesNotWrittenAsUtf8) {
  WriteFile(kStateFile, {0xE9, 0x7C});
  EXPECT_EQ(game_.LoadState().Units(), u"\u00E9|");
  WriteFile(kStateFile, {0xFF, 0xFE, 0x31, 0x00, 0x7C, 0x00});
  EXPECT_EQ(game_.LoadState(), String("1|"));
}

TEST_F(StateFileTest, AFileLargerThanAnyStateReadsAsNoState) {
  Bytes limit(kStateReadLimit, '7');
  WriteFile(kStateFile, limit);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(game_.LoadState().Length(), static_cast<int>(kStateReadLimit));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a state at the limit is no fault";
  limit.push_back('|');
  WriteFile(kStateFile, limit);
  ::testing::internal::CaptureStderr();  // what is said, StateKeptTest checks
  EXPECT_EQ(game_.LoadState(), String());
  ::testing::internal::GetCapturedStderr();
}

TEST_F(StateFileTest, SaveRefusesAStateThatWouldReadBackAsNone) {
  ASSERT_EQ(game_.SaveState("1|2|"), 0);
  // Two bytes per unit in UTF-8: the limit counts bytes, not units.
  const std::u16string too_long(kStateReadLimit / 2 + 1, u'\u00E9');
  EXPECT_EQ(game_.SaveState(String(too_long)), -2);
  EXPECT_EQ(game_.LoadState(), String("1|2|")) << "the previous state is kept";
  EXPECT_EQ(Listing(), std::vector<std::string>{kStateFile});

  const String at_limit(std::u16string(kStateReadLimit / 2, u'\u00E9'));
  ASSERT_EQ(game_.SaveState(at_limit), 0);
  EXPECT_EQ(game_.LoadState(), at_limit);
}

TEST_F(StateFileTest, ALinkedStateIsSavedThroughTheLink) {
  ASSERT_EQ(mkdir("elsewhere", 0700), 0);
  WriteFile("elsewhere/state", Ascii("old|"));
  ASSERT_EQ(symlink("elsewhere/state", kStateFile), 0);
  ASSERT_EQ(game_.SaveState("new|"), 0);
  char target[64] = {};
  ASSERT_GT(readlink(kStateFile, target, sizeof target - 1), 0) << "the link is still a link";
  EXPECT_STREQ(target, "elsewhere/state");
  EXPECT_EQ(ReadFile("elsewhere/state"), Ascii("new|"));
  EXPECT_EQ(game_.LoadState(), String("new|"));
  std::remove("elsewhere/state");
  rmdir("elsewhere");
}

TEST_F(StateFileTest, ALinkToNoFileYetCreatesTheFileItNames) {
  ASSERT_EQ(symlink("kept-state", kStateFile), 0);
  ASSERT_EQ(game_.SaveState("1|"), 0);
  EXPECT_EQ(ReadFile("kept-state"), Ascii("1|"));
  EXPECT_EQ(Listing(), (std::vector<std::string>{kStateFile, "kept-state"}));
}

// Processes killed at moments spread over their saves, as a crash or a
// player's kill -9 would: whenever they die, at most one temporary file is
// left, the state is one whole save, and the next save leaves no temporary
// file. A temporary file left behind proves that kill landed inside a save;
// the test goes on until enough have, so neither a slow machine nor a fast
// one can pass it without cutting saves short.
TEST_F(StateFileTest, SavesKilledMidwayLeaveAtMostOneTemporaryFile) {
  constexpr int kMidSaveKillsWanted = 10;
  constexpr int kMostKills = 1000;
  const std::string temp = std::string(kStateFile) + ".tmp";
  const std::string a = TypicalState(), b(900, '5');
  ASSERT_EQ(game_.SaveState(a.c_str()), 0);
  int kills = 0, mid_save_kills = 0;
  for (; kills < kMostKills && mid_save_kills < kMidSaveKillsWanted; ++kills) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t saver = fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      // One whole save first, which also takes up a temporary file that an
      // earlier kill left; then saves without end.
      BBGame game;
      game.SaveState(b.c_str());
      if (write(ready[1], "r", 1) != 1) _exit(1);
      for (int i = 0;; ++i) game.SaveState((i % 2 ? b : a).c_str());
    }
    close(ready[1]);
    char byte;
    const bool saving = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (saving) usleep(37 * static_cast<useconds_t>(kills % 29));
    kill(saver, SIGKILL);
    waitpid(saver, nullptr, 0);
    ASSERT_TRUE(saving) << "the saver never finished its first save";
    const Bytes state = ReadFile(kStateFile);
    ASSERT_TRUE(state == Ascii(a) || state == Ascii(b)) << "a torn state after kill " << kills;
    const std::vector<std::string> names = Listing();
    ASSERT_LE(names.size(), 2u) << "after kill " << kills;
    if (std::find(names.begin(), names.end(), temp) != names.end()) ++mid_save_kills;
  }
  EXPECT_EQ(mid_save_kills, kMidSaveKillsWanted) << "of " << kills << " kills only " << mid_save_kills
                                                 << " landed inside a save";
  ASSERT_EQ(game_.SaveState("7|"), 0);
  EXPECT_EQ(Listing(), std::vector<std::string>{kStateFile});
}

// Lowers the largest file this process may write, as a full disk would, and
// restores it when it goes.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_limit_);
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old_action_);  // fail the write, do not kill us
    rlimit limit = {bytes, old_limit_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_limit_);
    sigaction(SIGXFSZ, &old_action_, nullptr);
  }

 private:
  rlimit old_limit_;
  struct sigaction old_action_;
};

struct FullDiskCase {
  const char* name;
  size_t state_length;
};

void PrintTo(const FullDiskCase& c, std::ostream* os) { *os << c.state_length << " bytes"; }

class StateFullDiskTest : public StateFileTest, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(StateFullDiskTest, AFailedSaveKeepsThePreviousState) {
  const std::string previous = TypicalState();
  ASSERT_EQ(game_.SaveState(previous.c_str()), 0);
  const std::string state(GetParam().state_length, '9');
  int result;
  {
    FileSizeLimit limit(16);
    result = game_.SaveState(state.c_str());
  }
  EXPECT_EQ(result, -2);
  EXPECT_EQ(ReadFile(kStateFile), Ascii(previous));
  EXPECT_EQ(Listing(), std::vector<std::string>{kStateFile});
}

INSTANTIATE_TEST_SUITE_P(Cases, StateFullDiskTest,
                         ::testing::Values(
                             // Small enough to sit in the stdio buffer: the
                             // failure shows only at the flush.
                             FullDiskCase{"FailsAtFlush", 1000},
                             // Larger than the buffer: the write itself fails.
                             FullDiskCase{"FailsAtWrite", 100000}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StateFileTest, AFileThatCannotBeCreatedIsMinusOne) {
  // Even root cannot create a file in a directory that no longer exists.
  ASSERT_EQ(rmdir(dir_.c_str()), 0);
  EXPECT_EQ(game_.SaveState("1|"), -1);
  EXPECT_EQ(game_.LoadState(), String());
}

// What stands at the state file's name when it is not a file. Each maker
// returns false when this system will not make one.
struct NotAFileCase {
  const char* name;
  bool (*make)(const char* path);
  mode_t type;
  const char* kind;  // as the report names it
  bool through_link;
};

void PrintTo(const NotAFileCase& c, std::ostream* os) { *os << c.name; }

bool MakeFifo(const char* path) { return mkfifo(path, 0600) == 0; }
bool MakeFolder(const char* path) { return mkdir(path, 0700) == 0; }
// A scratch node with the numbers of /dev/null, made here so that no real
// device is at stake (root only).
bool MakeDevice(const char* path) { return mknod(path, S_IFCHR | 0600, makedev(1, 3)) == 0; }
bool MakeSocket(const char* path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path);
  const bool made = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) close(fd);
  return made;
}

std::string WorkingDir() {
  char cwd[PATH_MAX];
  return getcwd(cwd, sizeof cwd) ? cwd : "";
}

constexpr char kNotLoaded[] = "; the game starts from its defaults, leaves the file as it is and saves nothing this session\n";
constexpr char kNotSaved[] = "; the game leaves it as it is and saves nothing this session\n";

class StateNotAFileTest : public StateFileTest, public ::testing::WithParamInterface<NotAFileCase> {};

// Neither read (a FIFO would make the load wait for a writer for ever) nor
// replaced (a device replaced by a regular file is lost, and through a link
// it could be /dev/null), whether the name is the node or a link to it.
TEST_P(StateNotAFileTest, IsLeftAloneAndNamedOnce) {
  const NotAFileCase& c = GetParam();
  const char* node = c.through_link ? "node" : kStateFile;
  if (!c.make(node)) GTEST_SKIP() << "this system made no " << c.kind << ": " << std::strerror(errno);
  if (c.through_link) {
    ASSERT_EQ(symlink(node, kStateFile), 0);
  }
  struct stat before;
  ASSERT_EQ(lstat(node, &before), 0);
  const std::vector<std::string> names = Listing();

  ::testing::internal::CaptureStderr();
  {
    Watchdog watchdog("loading and saving a state that is not a file");
    EXPECT_EQ(game_.LoadState(), String());
    EXPECT_EQ(game_.SaveState("1|"), -1);
    EXPECT_EQ(game_.SaveState("2|"), -1);
    BBGame fresh;  // a save with no load before it
    EXPECT_EQ(fresh.SaveState("3|"), -1);
  }
  const std::string lines = ::testing::internal::GetCapturedStderr();

  struct stat after;
  ASSERT_EQ(lstat(node, &after), 0);
  EXPECT_EQ(after.st_mode & S_IFMT, c.type);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(Listing(), names) << "no temporary file, nothing replaced";
  std::string where = WorkingDir() + "/.marmoxstate";
  if (c.through_link) where += " (a link to " + WorkingDir() + "/node)";
  const std::string problem = "wendlefoss: saved state " + where + ": is " + c.kind + ", not a file";
  EXPECT_EQ(lines, problem + kNotLoaded + problem + kNotSaved);
}

INSTANTIATE_TEST_SUITE_P(Cases, StateNotAFileTest,
                         ::testing::Values(NotAFileCase{"Fifo", MakeFifo, S_IFIFO, "a FIFO", false},
                                           NotAFileCase{"LinkToFifo", MakeFifo, S_IFIFO, "a FIFO", true},
                                           NotAFileCase{"Device", MakeDevice, S_IFCHR, "a device", false},
                                           NotAFileCase{"LinkToDevice", MakeDevice, S_IFCHR, "a device", true},
                                           NotAFileCase{"Socket", MakeSocket, S_IFSOCK, "a socket", false},
                                           NotAFileCase{"LinkToSocket", MakeSocket, S_IFSOCK, "a socket", true},
                                           NotAFileCase{"Folder", MakeFolder, S_IFDIR, "a folder", false}),
                         [](const auto& info) { return info.param.name; });

// What can stand at the temporary file's name and is not a file. None is
// followed (a link could lead to any file) or opened (a FIFO would make the
// save wait for a reader).
struct TakenTempCase {
  const char* name;
  bool (*make)(const char* path);
  mode_t type;
  const char* kind;  // as the report names it
};

void PrintTo(const TakenTempCase& c, std::ostream* os) { *os << c.name; }

bool MakeLinkToAFile(const char* path) { return symlink("linked", path) == 0; }

class StateTakenTempTest : public StateFileTest, public ::testing::WithParamInterface<TakenTempCase> {};

TEST_P(StateTakenTempTest, HoldsNoSaveUpAndIsNamedOnce) {
  const TakenTempCase& c = GetParam();
  constexpr char kTemp[] = ".marmoxstate.tmp";
  ASSERT_EQ(game_.SaveState("1|"), 0);
  WriteFile("linked", Ascii("not the game's"));
  ASSERT_TRUE(c.make(kTemp)) << std::strerror(errno);
  struct stat before;
  ASSERT_EQ(lstat(kTemp, &before), 0);
  const std::vector<std::string> names = Listing();

  ::testing::internal::CaptureStderr();
  {
    Watchdog watchdog("saving beside what stands at the temporary file's name");
    EXPECT_EQ(game_.SaveState("2|"), -1);
    EXPECT_EQ(game_.SaveState("3|"), -1);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "wendlefoss: saved state " + WorkingDir() + "/.marmoxstate: its temporary file " + WorkingDir() +
                "/.marmoxstate.tmp is " + c.kind +
                ", not a file; the game leaves that as it is and saves nothing while it is there\n");

  EXPECT_EQ(ReadFile(kStateFile), Ascii("1|"));
  EXPECT_EQ(ReadFile("linked"), Ascii("not the game's"));
  struct stat after;
  ASSERT_EQ(lstat(kTemp, &after), 0);
  EXPECT_EQ(after.st_mode & S_IFMT, c.type);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(Listing(), names);
}

INSTANTIATE_TEST_SUITE_P(Cases, StateTakenTempTest,
                         ::testing::Values(TakenTempCase{"Fifo", MakeFifo, S_IFIFO, "a FIFO"},
                                           TakenTempCase{"Folder", MakeFolder, S_IFDIR, "a folder"},
                                           TakenTempCase{"LinkToAFile", MakeLinkToAFile, S_IFLNK,
                                                         "a symbolic link"}),
                         [](const auto& info) { return info.param.name; });

// A hard link at the temporary file's name gives another file that name:
// the save must not truncate and fill it.
TEST_F(StateFileTest, AHardLinkAtTheTemporaryNameKeepsItsFile) {
  ASSERT_EQ(game_.SaveState("1|"), 0);
  WriteFile("other", Ascii("not the game's"));
  ASSERT_EQ(link("other", ".marmoxstate.tmp"), 0);
  EXPECT_EQ(game_.SaveState("2|"), 0);
  EXPECT_EQ(ReadFile("other"), Ascii("not the game's"));
  EXPECT_EQ(ReadFile(kStateFile), Ascii("2|"));
  EXPECT_EQ(Listing(), (std::vector<std::string>{kStateFile, "other"}));
}

// Runs body as a user without root's power over permissions, since the
// game's permission checks are the system's own: root may read and write any
// file whatever its mode. Under root, the working folder and what is in it
// are handed to that user first, and body runs in a child process; a failure
// there fails the test.
void AsPlainUser(const std::string& folder, const std::vector<std::string>& names, void (*body)()) {
  if (geteuid() != 0) return body();
  constexpr uid_t kNobody = 65534;
  ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
  for (const std::string& name : names) ASSERT_EQ(lchown((folder + "/" + name).c_str(), kNobody, kNobody), 0);
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool dropped = setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
    if (dropped) body();
    std::fflush(nullptr);
    _exit(!dropped ? 2 : ::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 2) << "could not become a plain user";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks as a plain user failed (above)";
}

// The file the game could not read holds scores it never had: a save would
// put the defaults in their place. It is kept as it is, and so is a file
// the player may not write; the player hears of it once.
struct KeptFileCase {
  const char* name;
  std::string content;
  mode_t mode;
  bool as_plain_user;
  const char* problem;
  bool loads;  // the state is read all the same
};

void PrintTo(const KeptFileCase& c, std::ostream* os) { *os << c.name; }

class StateKeptTest : public StateFileTest, public ::testing::WithParamInterface<KeptFileCase> {
 protected:
  static void LoadTwoSavesAndCheck() {
    const KeptFileCase& c = GetParam();
    ::testing::internal::CaptureStderr();
    BBGame game;
    EXPECT_EQ(game.LoadState(), c.loads ? String(c.content.c_str()) : String());
    EXPECT_EQ(game.SaveState("1|"), -1);
    EXPECT_EQ(game.SaveState("2|"), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string("wendlefoss: saved state ") + WorkingDir() +
                                                            "/.marmoxstate: " + c.problem +
                                                            (c.loads ? kNotSaved : kNotLoaded));
  }
};

TEST_P(StateKeptTest, IsNeitherReplacedNorChanged) {
  const KeptFileCase& c = GetParam();
  WriteFile(kStateFile, Ascii(c.content));
  ASSERT_EQ(chmod(kStateFile, c.mode), 0);
  if (c.as_plain_user) {
    AsPlainUser(dir_, {kStateFile}, &LoadTwoSavesAndCheck);
  } else {
    LoadTwoSavesAndCheck();
  }
  EXPECT_EQ(ReadFile(kStateFile), Ascii(c.content));
  struct stat kept;
  ASSERT_EQ(stat(kStateFile, &kept), 0);
  EXPECT_EQ(kept.st_mode & 07777, c.mode);
  EXPECT_EQ(Listing(), std::vector<std::string>{kStateFile});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StateKeptTest,
    ::testing::Values(KeptFileCase{"LargerThanAnyState", std::string(kStateReadLimit + 1, '7'), 0644, false,
                                   "is larger than 64 KiB, so no state the game wrote", false},
                      KeptFileCase{"NotReadable", TypicalState(), 0000, true, "cannot be read (Permission denied)",
                                   false},
                      KeptFileCase{"NotWritable", TypicalState(), 0444, true,
                                   "may not be written (Permission denied)", true}),
    [](const auto& info) { return info.param.name; });

// A state file the player may write in a folder he may not (a shared folder,
// the file made his): no temporary file can be made beside it, so it is
// written in place, and no less often than anywhere else.
TEST_F(StateFileTest, AFolderThePlayerMayNotWriteInIsSavedInPlace) {
  WriteFile(kStateFile, Ascii(TypicalState()));
  ASSERT_EQ(chmod(kStateFile, 0640), 0);
  ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
  AsPlainUser(dir_, {kStateFile}, [] {
    ASSERT_NE(access(".", W_OK), 0) << "the folder is closed to this user";
    ::testing::internal::CaptureStderr();
    BBGame game;
    EXPECT_EQ(game.LoadState(), String(TypicalState().c_str()));
    EXPECT_EQ(game.SaveState("1|"), 0);
    EXPECT_EQ(game.LoadState(), String("1|"));
    EXPECT_EQ(game.SaveState("2|"), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  });
  ASSERT_EQ(chmod(dir_.c_str(), 0700), 0);
  EXPECT_EQ(ReadFile(kStateFile), Ascii("2|"));
  struct stat kept;
  ASSERT_EQ(stat(kStateFile, &kept), 0);
  EXPECT_EQ(kept.st_mode & 07777, 0640u);
  EXPECT_EQ(Listing(), std::vector<std::string>{kStateFile});
}

// Root playing in a player's folder: the state stays the player's, or his
// next game could not save it.
TEST_F(StateFileTest, RootSavingAPlayersStateLeavesItHis) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  constexpr uid_t kPlayer = 65534;
  WriteFile(kStateFile, Ascii("1|"));
  ASSERT_EQ(chown(kStateFile, kPlayer, kPlayer), 0);
  ASSERT_EQ(chmod(kStateFile, 0640), 0);
  ASSERT_EQ(game_.SaveState("2|"), 0);
  EXPECT_EQ(ReadFile(kStateFile), Ascii("2|"));
  struct stat saved;
  ASSERT_EQ(stat(kStateFile, &saved), 0);
  EXPECT_EQ(saved.st_uid, kPlayer);
  EXPECT_EQ(saved.st_gid, kPlayer);
  EXPECT_EQ(saved.st_mode & 07777, 0640u);
  EXPECT_EQ(Listing(), std::vector<std::string>{kStateFile});
}

TEST_F(StateFileTest, LoadStringReadsAnyTextFile) {
  WriteFile("notes.txt", {0xFE, 0xFF, 0x20, 0xAC});
  EXPECT_EQ(game_.LoadString("notes.txt").Units(), u"\u20AC");
  EXPECT_EQ(game_.LoadString("missing.txt"), String());
}

TEST_F(StateFileTest, LoadDataReadsTheWholeFile) {
  Bytes content;
  for (int i = 0; i < 10000; ++i) content.push_back(static_cast<unsigned char>(i * 31));
  WriteFile("blob.bin", content);
  int length = -1;
  unsigned char* data = game_.LoadData("blob.bin", &length);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(length, static_cast<int>(content.size()));
  EXPECT_EQ(Bytes(data, data + length), content);
  std::free(data);

  WriteFile("empty.bin", {});
  data = game_.LoadData("empty.bin", &length);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(length, 0);
  std::free(data);

  EXPECT_EQ(game_.LoadData("missing.bin", &length), nullptr);
}

// A game object whose path mapping refuses every path.
class NoPathsGame : public BBGame {
 public:
  String PathToFilePath(const String&) override { return String(); }
};

TEST_F(StateFileTest, OpenFileUsesThePathMapping) {
  WriteFile("x", Ascii("x"));
  std::FILE* file = game_.OpenFile("x", "rb");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  NoPathsGame no_paths;
  EXPECT_EQ(no_paths.OpenFile("x", "rb"), nullptr);
  int length = 0;
  EXPECT_EQ(no_paths.LoadData("x", &length), nullptr);
  EXPECT_EQ(no_paths.LoadString("x"), String());
}

}  // namespace
