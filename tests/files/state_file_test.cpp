// The saved-state file and the other file operations of the game object.
// Every test runs in a fresh temporary working directory, where the state
// file lives.
#include <acl/libacl.h>
#include <dirent.h>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdio>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

std::string WorkingDir() {
  char cwd[PATH_MAX];
  return getcwd(cwd, sizeof cwd) ? cwd : "";
}

// How the player is told of a state file the game leaves alone.
constexpr char kNotLoaded[] = "; the game starts from its defaults, leaves the file as it is and saves nothing this session\n";
constexpr char kNotSaved[] = "; the game leaves it as it is and saves nothing this session\n";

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
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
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
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(game_.SaveState(String(too_long)), -2);
  EXPECT_EQ(game_.SaveState(String(too_long)), -2);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "wendlefoss: saved state " + WorkingDir() +
                "/.marmoxstate: a state to save is larger than 64 KiB; the file keeps the previous state and the "
                "game tries again at its next save\n");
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
  EXPECT_EQ(game_.LoadState(), String("old|"));
  // The second save goes to the file the first one made.
  ASSERT_EQ(game_.SaveState("new|"), 0);
  ASSERT_EQ(game_.SaveState("newer|"), 0);
  char target[64] = {};
  ASSERT_GT(readlink(kStateFile, target, sizeof target - 1), 0) << "the link is still a link";
  EXPECT_STREQ(target, "elsewhere/state");
  EXPECT_EQ(ReadFile("elsewhere/state"), Ascii("newer|"));
  EXPECT_EQ(game_.LoadState(), String("newer|"));
}

// A link at the state file's name takes a save only to the file the game
// loaded through it. Root playing in a player's folder must neither write
// its state into a file the player links to while it runs (here one only
// its owner may read, in a folder only he may enter) nor create the file a
// link names; the player hears of it once and nothing is saved.
struct LinkCase {
  const char* name;
  void (*before_load)();
  void (*after_load)();
  bool loads;          // whether the game loads before it saves
  const char* target;  // where the link leads at the save
  const char* problem;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

constexpr char kLinkMadeSince[] = "is a link the game did not start with";
constexpr char kLinkChanged[] = "leads to another file than the one the game started with";
constexpr char kLinkToNoFile[] = "leads to no file";

void PlayersState() { WriteFile(kStateFile, Ascii("1|")); }
void LinkToMine() {
  WriteFile("mine", Ascii("1|"));
  ASSERT_EQ(symlink("mine", kStateFile), 0);
}
void LinkToSecret() {
  std::remove(kStateFile);
  ASSERT_EQ(symlink("private/secret", kStateFile), 0);
}
void Nothing() {}

class StateLinkTest : public StateFileTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(StateLinkTest, IsNotSavedThroughAndNamedOnce) {
  const LinkCase& c = GetParam();
  ASSERT_EQ(mkdir("private", 0700), 0);
  WriteFile("private/secret", Ascii("not the game's"));
  ASSERT_EQ(chmod("private/secret", 0600), 0);
  c.before_load();
  if (c.loads) game_.LoadState();
  c.after_load();
  const std::vector<std::string> names = Listing();

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(game_.SaveState("2|"), -1);
  EXPECT_EQ(game_.SaveState("3|"), -1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "wendlefoss: saved state " + WorkingDir() + "/.marmoxstate (a link to " + WorkingDir() + "/" + c.target +
                "): " + c.problem + kNotSaved);

  EXPECT_EQ(ReadFile("private/secret"), Ascii("not the game's"));
  struct stat secret;
  ASSERT_EQ(stat("private/secret", &secret), 0);
  EXPECT_EQ(secret.st_mode & 07777, 0600u);
  EXPECT_EQ(Listing(), names) << "no file made, no temporary file left";
  DIR* folder = opendir("private");
  ASSERT_NE(folder, nullptr);
  int entries = 0;
  while (readdir(folder)) ++entries;
  closedir(folder);
  EXPECT_EQ(entries, 3) << "nothing made beside the secret";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StateLinkTest,
    ::testing::Values(
        LinkCase{"FileMadeALink", PlayersState, LinkToSecret, true, "private/secret", kLinkMadeSince},
        LinkCase{"NothingMadeALink", Nothing, LinkToSecret, true, "private/secret", kLinkMadeSince},
        LinkCase{"LinkChanged", LinkToMine, LinkToSecret, true, "private/secret", kLinkChanged},
        // The same name, another file: the secret linked in at the name
        // the link leads to.
        LinkCase{"LinkedFileReplaced", LinkToMine,
                 [] {
                   std::remove("mine");
                   ASSERT_EQ(link("private/secret", "mine"), 0);
                 },
                 true, "mine", kLinkChanged},
        LinkCase{"LinkedFileRemoved", LinkToMine, [] { std::remove("mine"); }, true, "mine", kLinkToNoFile},
        LinkCase{"LinkToNoFileFromTheStart", [] { ASSERT_EQ(symlink("private/new", kStateFile), 0); }, Nothing,
                 true, "private/new", kLinkToNoFile},
        // A game object that never loaded knows no file to save to.
        LinkCase{"NoLoadFirst", LinkToMine, Nothing, false, "mine", kLinkMadeSince}),
    [](const auto& info) { return info.param.name; });

// Starts a process that (after loading, with load_first) saves `first`
// once and then `second` and `first` in turn without end, and kills it a
// moment into those saves, a moment that changes with kill_number. False
// when the saver never finished its first save.
bool KillASaverMidway(int kill_number, const std::string& first, const std::string& second, bool load_first) {
  int ready[2];
  if (pipe(ready) != 0) return false;
  const pid_t saver = fork();
  if (saver < 0) return false;
  if (saver == 0) {
    BBGame game;
    if (load_first) game.LoadState();
    game.SaveState(first.c_str());
    if (write(ready[1], "r", 1) != 1) _exit(1);
    for (int i = 1;; ++i) game.SaveState((i % 2 ? second : first).c_str());
  }
  close(ready[1]);
  char byte;
  const bool saving = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  if (saving) usleep(37 * static_cast<useconds_t>(kill_number % 29));
  kill(saver, SIGKILL);
  waitpid(saver, nullptr, 0);
  return saving;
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
    // One whole save first, which also takes up a temporary file that an
    // earlier kill left; then saves without end.
    ASSERT_TRUE(KillASaverMidway(kills, b, a, false)) << "the saver never finished its first save";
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
// restores it when it goes. Standard error captured goes to a file as well:
// kRoomToTell leaves room for a line there.
class FileSizeLimit {
 public:
  static constexpr rlim_t kRoomToTell = 512;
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

TEST_P(StateFullDiskTest, AFailedSaveKeepsThePreviousStateAndIsNamedOnce) {
  const std::string previous = TypicalState();
  ASSERT_EQ(game_.SaveState(previous.c_str()), 0);
  const std::string state(GetParam().state_length, '9');
  ::testing::internal::CaptureStderr();
  {
    FileSizeLimit limit(FileSizeLimit::kRoomToTell);
    EXPECT_EQ(game_.SaveState(state.c_str()), -2);
    EXPECT_EQ(game_.SaveState(state.c_str()), -2);
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "wendlefoss: saved state " + WorkingDir() +
                "/.marmoxstate: could not be written whole (File too large); the file keeps the previous state and "
                "the game tries again at its next save\n");
  EXPECT_EQ(ReadFile(kStateFile), Ascii(previous));
  EXPECT_EQ(Listing(), std::vector<std::string>{kStateFile});
}

INSTANTIATE_TEST_SUITE_P(Cases, StateFullDiskTest,
                         ::testing::Values(
                             // Small enough to sit in the stdio buffer: the
                             // failure shows only at the flush.
                             FullDiskCase{"FailsAtFlush", 1000},
                             // Larger than the buffer: the write itself fails.
                             FullDiskCase{"FailsAtWrite", 60000}),
                         [](const auto& info) { return info.param.name; });

TEST_F(StateFileTest, AFileThatCannotBeCreatedIsMinusOneAndNamedOnce) {
  // Even root cannot create a file in a directory that no longer exists.
  ASSERT_EQ(rmdir(dir_.c_str()), 0);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(game_.SaveState("1|"), -1);
  EXPECT_EQ(game_.SaveState("2|"), -1);
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(game_.LoadState(), String());
  const std::string line = ".marmoxstate: could not be saved (No such file or directory); the game tries again at "
                           "its next save\n";
  EXPECT_EQ(told.substr(0, 24), "wendlefoss: saved state ");
  ASSERT_GE(told.size(), line.size());
  EXPECT_EQ(told.substr(told.size() - line.size()), line);
  EXPECT_EQ(told.find('\n'), told.size() - 1) << "one line";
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

class StateNotAFileTest : public StateFileTest, public ::testing::WithParamInterface<NotAFileCase> {};

// Neither read (a FIFO would make the load wait for a writer for ever) nor
// replaced (a device replaced by a regular file is lost, and through a link
// it could be /dev/null), whether the name is the node or a link to it.
TEST_P(StateNotAFileTest, IsLeftAloneAndNamedOnce) {
  const NotAFileCase& c = GetParam();
  const char* node = c.through_link ? "node" : kStateFile;
  if (!c.make(node)) GTEST_SKIP() << "could not make " << c.kind << " here: " << std::strerror(errno);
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

constexpr uid_t kNobody = 65534;
// Another user's ids, for files that are neither the tester's nor nobody's.
constexpr uid_t kOtherUser = 65533;
constexpr gid_t kOtherGroup = 65533;

// Runs body in a child process once prepare has set that process up; a
// failed check in body fails the test. False when prepare could not.
bool InAChild(const std::function<bool()>& prepare, void (*body)()) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "no child process: " << std::strerror(errno);
    return false;
  }
  if (child == 0) {
    const bool prepared = prepare();
    if (prepared) body();
    std::fflush(nullptr);
    _exit(!prepared ? 2 : ::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "the child process ended by signal";
  EXPECT_NE(WEXITSTATUS(status), 1) << "the checks in the child process failed (above)";
  return WIFEXITED(status) && WEXITSTATUS(status) != 2;
}

// Runs body as the user uid with the primary group gid and the further
// groups given, in a child process, when this one is root; a failure there
// fails the test. Not root, body runs here as the user that runs the test.
void AsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, void (*body)()) {
  if (geteuid() != 0) return body();
  const bool became = InAChild(
      [&] { return setgroups(groups.size(), groups.data()) == 0 && setgid(gid) == 0 && setuid(uid) == 0; }, body);
  EXPECT_TRUE(became) << "could not become user " << uid;
}

// Runs body as a user without root's power over permissions, since the
// game's permission checks are the system's own: root may read and write any
// file whatever its mode. Under root, the working folder and what is in it
// are handed to that user first.
void AsPlainUser(const std::string& folder, const std::vector<std::string>& names, void (*body)()) {
  if (geteuid() == 0) {
    ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    for (const std::string& name : names) ASSERT_EQ(lchown((folder + "/" + name).c_str(), kNobody, kNobody), 0);
  }
  AsUser(kNobody, kNobody, {}, body);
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
  struct stat kept;
  ASSERT_EQ(stat(kStateFile, &kept), 0);
  EXPECT_EQ(kept.st_mode & 07777, c.mode);
  ASSERT_EQ(chmod(kStateFile, c.mode | 0400), 0) << "for a tester who is not root to read it back";
  EXPECT_EQ(ReadFile(kStateFile), Ascii(c.content));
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
  constexpr uid_t kPlayer = kNobody;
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

// In a folder the player may not write in, with no state file yet, nothing
// can be saved: the player hears of it once.
TEST_F(StateFileTest, NoFileInAFolderThePlayerMayNotWriteInIsNamedOnce) {
  ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
  AsPlainUser(dir_, {}, [] {
    ASSERT_NE(access(".", W_OK), 0) << "the folder is closed to this user";
    ::testing::internal::CaptureStderr();
    BBGame game;
    EXPECT_EQ(game.LoadState(), String());
    EXPECT_EQ(game.SaveState("1|"), -1);
    EXPECT_EQ(game.SaveState("2|"), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "wendlefoss: saved state " + WorkingDir() +
                  "/.marmoxstate: could not be saved (Permission denied); the game tries again at its next save\n");
  });
  ASSERT_EQ(chmod(dir_.c_str(), 0700), 0);
  EXPECT_EQ(Listing(), std::vector<std::string>{});
}

// A save in place that fails part way tells the player that the file may
// hold part of it, once.
TEST_F(StateFileTest, AFailedSaveInPlaceIsNamedOnce) {
  WriteFile(kStateFile, Ascii(TypicalState()));
  ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
  AsPlainUser(dir_, {kStateFile}, [] {
    ::testing::internal::CaptureStderr();
    BBGame game;
    game.LoadState();
    {
      FileSizeLimit limit(FileSizeLimit::kRoomToTell);
      const std::string state(1000, '9');
      EXPECT_EQ(game.SaveState(state.c_str()), -2);
      EXPECT_EQ(game.SaveState(state.c_str()), -2);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "wendlefoss: saved state " + WorkingDir() +
                  "/.marmoxstate: could not be written whole (File too large); the file may hold part of this save "
                  "and the game tries again at its next save\n");
  });
  ASSERT_EQ(chmod(dir_.c_str(), 0700), 0);
}

// Savers killed at moments spread over their saves in place. A kill before
// the new bytes are written leaves the old state, one after the file is cut
// to their length the new one; one between the two leaves the new, shorter
// state with the end of the old one after it, which the loader never reads.
// Whenever it lands, the file begins with one whole save (a write of less
// than a page is never torn), and is never emptied. A file longer than its
// save proves the kill landed inside one; the test goes on until enough have.
TEST_F(StateFileTest, SavesInPlaceKilledMidwayLeaveOneWholeSaveFirst) {
  WriteFile(kStateFile, Ascii(TypicalState()));
  ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
  AsPlainUser(dir_, {kStateFile}, [] {
    constexpr int kMidSaveKillsWanted = 10;
    constexpr int kMostKills = 1000;
    const std::string a = TypicalState();
    std::string b;
    for (int i = 0; i < 98; ++i) b += std::to_string(i % 10) + "|";
    ASSERT_LT(b.size(), a.size());
    auto begins_with = [](const Bytes& state, const std::string& save) {
      return state.size() >= save.size() && std::equal(save.begin(), save.end(), state.begin());
    };
    int kills = 0, mid_save_kills = 0;
    for (; kills < kMostKills && mid_save_kills < kMidSaveKillsWanted; ++kills) {
      ASSERT_TRUE(KillASaverMidway(kills, a, b, true)) << "the saver never finished its first save";
      const Bytes state = ReadFile(kStateFile);
      ASSERT_FALSE(state.empty()) << "emptied by kill " << kills;
      ASSERT_TRUE(begins_with(state, a) || begins_with(state, b)) << "no whole save first after kill " << kills;
      if (state != Ascii(a) && state != Ascii(b)) ++mid_save_kills;
    }
    EXPECT_EQ(mid_save_kills, kMidSaveKillsWanted)
        << "of " << kills << " kills only " << mid_save_kills << " landed inside a save";
  });
  ASSERT_EQ(chmod(dir_.c_str(), 0700), 0);
  EXPECT_EQ(Listing(), std::vector<std::string>{kStateFile});
}

// A sticky shared folder lets a player write another's state file but not
// rename over it: the save goes in place instead, and the file stays its
// owner's.
TEST_F(StateFileTest, AnotherUsersFileInAStickyFolderIsSavedInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  WriteFile(kStateFile, Ascii(TypicalState()));
  ASSERT_EQ(chown(kStateFile, kOtherUser, kOtherGroup), 0);
  ASSERT_EQ(chmod(kStateFile, 0666), 0);
  ASSERT_EQ(chmod(dir_.c_str(), 01777), 0);
  AsUser(kNobody, kNobody, {}, [] {
    ::testing::internal::CaptureStderr();
    BBGame game;
    EXPECT_EQ(game.LoadState(), String(TypicalState().c_str()));
    EXPECT_EQ(game.SaveState("1|"), 0);
    EXPECT_EQ(game.LoadState(), String("1|"));
    EXPECT_EQ(game.SaveState("2|"), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  });
  EXPECT_EQ(ReadFile(kStateFile), Ascii("2|"));
  struct stat kept;
  ASSERT_EQ(stat(kStateFile, &kept), 0);
  EXPECT_EQ(kept.st_uid, kOtherUser);
  EXPECT_EQ(kept.st_mode & 07777, 0666u);
  EXPECT_EQ(Listing(), std::vector<std::string>{kStateFile});
}

// A state its owner shares with a group, saved by another member: the new
// file cannot be the owner's, but it stays the group's, with its mode, so
// the owner can still read and save it.
TEST_F(StateFileTest, AMemberOfTheStatesGroupKeepsItTheGroups) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may make files of other users and groups";
  WriteFile(kStateFile, Ascii("1|"));
  ASSERT_EQ(chown(kStateFile, kOtherUser, kOtherGroup), 0);
  ASSERT_EQ(chmod(kStateFile, 0660), 0);
  ASSERT_EQ(chown(dir_.c_str(), kOtherUser, kOtherGroup), 0);
  ASSERT_EQ(chmod(dir_.c_str(), 0775), 0);
  AsUser(kNobody, kNobody, {kOtherGroup}, [] {
    BBGame game;
    EXPECT_EQ(game.LoadState(), String("1|"));
    EXPECT_EQ(game.SaveState("2|"), 0);
  });
  EXPECT_EQ(ReadFile(kStateFile), Ascii("2|"));
  struct stat saved;
  ASSERT_EQ(stat(kStateFile, &saved), 0);
  EXPECT_EQ(saved.st_uid, kNobody) << "not the saver's to give away";
  EXPECT_EQ(saved.st_gid, kOtherGroup);
  EXPECT_EQ(saved.st_mode & 07777, 0660u);
}

// What a player's save keeps of the file it replaces: its mode, and an
// access ACL that gives another user what the mode gives no one.
struct KeptPermissionsCase {
  const char* name;
  mode_t mode;
  const char* acl;  // null for none
};

void PrintTo(const KeptPermissionsCase& c, std::ostream* os) { *os << c.name; }

std::string AccessAcl(const char* path) {
  acl_t acl = acl_get_file(path, ACL_TYPE_ACCESS);
  if (!acl) return std::string("none: ") + std::strerror(errno);
  char* text = acl_to_any_text(acl, nullptr, ',', 0);
  const std::string kept = text ? text : "";
  acl_free(text);
  acl_free(acl);
  return kept;
}

class StateKeptPermissionsTest : public StateFileTest, public ::testing::WithParamInterface<KeptPermissionsCase> {};

TEST_P(StateKeptPermissionsTest, AreKeptByAPlayersSave) {
  const KeptPermissionsCase& c = GetParam();
  WriteFile(kStateFile, Ascii("1|"));
  ASSERT_EQ(chmod(kStateFile, c.mode), 0);
  if (c.acl) {
    acl_t acl = acl_from_text(c.acl);
    ASSERT_NE(acl, nullptr);
    const bool set = acl_set_file(kStateFile, ACL_TYPE_ACCESS, acl) == 0;
    const int error = errno;
    acl_free(acl);
    if (!set && (error == ENOTSUP || error == EOPNOTSUPP)) GTEST_SKIP() << "this file system keeps no ACLs";
    ASSERT_TRUE(set) << std::strerror(error);
  }
  struct stat before;
  ASSERT_EQ(stat(kStateFile, &before), 0);
  const std::string acl = AccessAcl(kStateFile);
  AsPlainUser(dir_, {kStateFile}, [] {
    BBGame game;
    EXPECT_EQ(game.LoadState(), String("1|"));
    EXPECT_EQ(game.SaveState("2|"), 0);
  });
  EXPECT_EQ(ReadFile(kStateFile), Ascii("2|"));
  struct stat after;
  ASSERT_EQ(stat(kStateFile, &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "a new file, not the old one written over";
  EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
  EXPECT_EQ(AccessAcl(kStateFile), acl);
}

INSTANTIATE_TEST_SUITE_P(Cases, StateKeptPermissionsTest,
                         ::testing::Values(KeptPermissionsCase{"Mode", 0604, nullptr},
                                           KeptPermissionsCase{"AccessAcl", 0600,
                                                               "user::rw-,user:65533:rw-,group::---,mask::rw-,"
                                                               "other::---"}),
                         [](const auto& info) { return info.param.name; });

// A link another user made at the state file's name, or further along its
// chain, is not followed: a game that root plays in a player's folder must
// neither read nor replace the file the player names (here one only root may
// read, in a folder only root may enter). The player's own links and root's
// are followed as ever (ALinkedStateIsSavedThroughTheLink).
struct ForeignLinkCase {
  const char* name;
  const char* state_leads_to;  // what the state file's name links to
  const char* hop_leads_to;    // the link "hop" another user made, if any
  const char* foreign;         // which link is another user's
  bool named_by_hop;           // the report names the state file as a link to hop
};

void PrintTo(const ForeignLinkCase& c, std::ostream* os) { *os << c.name; }

class StateForeignLinkTest : public StateFileTest, public ::testing::WithParamInterface<ForeignLinkCase> {};

TEST_P(StateForeignLinkTest, IsNeitherReadNorSavedThrough) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may make a link of another user";
  const ForeignLinkCase& c = GetParam();
  ASSERT_EQ(mkdir("private", 0700), 0);
  WriteFile("private/secret", Ascii("1|2|3|"));
  ASSERT_EQ(chmod("private/secret", 0600), 0);
  ASSERT_EQ(symlink(c.state_leads_to, kStateFile), 0);
  if (c.hop_leads_to) {
    ASSERT_EQ(symlink(c.hop_leads_to, "hop"), 0);
  }
  ASSERT_EQ(lchown(c.foreign, kNobody, kNobody), 0);
  const std::vector<std::string> names = Listing();

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(game_.LoadState(), String());
  EXPECT_EQ(game_.SaveState("4|"), -1);
  EXPECT_EQ(game_.SaveState("5|"), -1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "wendlefoss: saved state " + WorkingDir() + "/.marmoxstate" +
                (c.named_by_hop ? " (a link to " + WorkingDir() + "/hop)" : "") +
                ": is a symbolic link of another user (uid 65534), which the game does not follow" + kNotLoaded);

  EXPECT_EQ(ReadFile("private/secret"), Ascii("1|2|3|"));
  struct stat secret;
  ASSERT_EQ(stat("private/secret", &secret), 0);
  EXPECT_EQ(secret.st_mode & 07777, 0600u);
  EXPECT_EQ(Listing(), names);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StateForeignLinkTest,
    ::testing::Values(ForeignLinkCase{"AtTheStateName", "private/secret", nullptr, kStateFile, false},
                      ForeignLinkCase{"FurtherOn", "hop", "private/secret", "hop", true}),
    [](const auto& info) { return info.param.name; });

// Holds a shared lock on a file from another process, as another user when
// the test runs as root (anyone who may read a file may lock it), until it
// goes.
class LockHolder {
 public:
  explicit LockHolder(const std::string& path) {
    int ready[2];
    if (pipe(ready) != 0 || pipe(release_) != 0) return;
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(release_[1]);
      if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kOtherGroup) != 0 || setuid(kOtherUser) != 0)) {
        _exit(2);
      }
      const int fd = open(path.c_str(), O_RDONLY);
      if (fd < 0 || flock(fd, LOCK_SH) != 0 || write(ready[1], "l", 1) != 1) _exit(3);
      char byte;
      while (read(release_[0], &byte, 1) > 0) {
      }
      _exit(0);
    }
    close(ready[1]);
    close(release_[0]);
    char byte;
    locked_ = pid_ > 0 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
  }
  ~LockHolder() { Release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  bool locked() const { return locked_; }
  void Release() {
    if (pid_ <= 0) return;
    close(release_[1]);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int release_[2] = {-1, -1};
  bool locked_ = false;
};

// Another program's lock on the file a save must write holds the save up
// for no longer than a save takes: the save fails, the player hears of it
// once, and the next save after the lock goes through. The lock is on a
// temporary file a crash left behind, or on a state file saved in place
// (the folder closed to the player); either is one others may read.
struct LockedCase {
  const char* name;
  const char* locked_file;
  bool in_place;
};

void PrintTo(const LockedCase& c, std::ostream* os) { *os << c.name; }

class StateLockedTest : public StateFileTest, public ::testing::WithParamInterface<LockedCase> {
 protected:
  static void SaveTwiceLockedThenOnceMore() {
    const LockedCase& c = GetParam();
    LockHolder holder(c.locked_file);
    ASSERT_TRUE(holder.locked()) << "no other process could lock " << c.locked_file;
    ::testing::internal::CaptureStderr();
    BBGame game;
    EXPECT_EQ(game.LoadState(), String(TypicalState().c_str()));
    {
      Watchdog watchdog("saving while another program holds a lock", 20);
      EXPECT_EQ(game.SaveState("1|"), -1);
      EXPECT_EQ(game.SaveState("2|"), -1);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "wendlefoss: saved state " + WorkingDir() + "/.marmoxstate: " +
                  (c.in_place ? "is" : "its temporary file " + WorkingDir() + "/.marmoxstate.tmp is") +
                  " locked by another program; the game tries again at its next save\n");
    EXPECT_EQ(ReadFile(kStateFile), Ascii(TypicalState()));
    holder.Release();
    EXPECT_EQ(game.SaveState("3|"), 0);
    EXPECT_EQ(ReadFile(kStateFile), Ascii("3|"));
  }
};

TEST_P(StateLockedTest, HoldsASaveUpNoLongerThanASaveTakes) {
  const LockedCase& c = GetParam();
  WriteFile(kStateFile, Ascii(TypicalState()));
  ASSERT_EQ(chmod(kStateFile, 0644), 0);
  if (c.in_place) {
    ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
    AsPlainUser(dir_, {kStateFile}, &SaveTwiceLockedThenOnceMore);
    ASSERT_EQ(chmod(dir_.c_str(), 0700), 0);
  } else {
    WriteFile(".marmoxstate.tmp", Ascii("1|2|"));
    ASSERT_EQ(chmod(".marmoxstate.tmp", 0644), 0);
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0) << "for the other user to reach it";
    SaveTwiceLockedThenOnceMore();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StateLockedTest,
                         ::testing::Values(LockedCase{"TemporaryFileLeftByACrash", ".marmoxstate.tmp", false},
                                           LockedCase{"StateSavedInPlace", kStateFile, true}),
                         [](const auto& info) { return info.param.name; });

// Another user's file at the temporary file's name, in a folder shared with
// him (sticky, as /tmp is, or not): the save neither writes into it nor
// renames it into the state, but leaves it alone and writes the state in
// place.
struct ForeignTempCase {
  const char* name;
  mode_t folder_mode;
};

void PrintTo(const ForeignTempCase& c, std::ostream* os) { *os << c.name; }

class StateForeignTempTest : public StateFileTest, public ::testing::WithParamInterface<ForeignTempCase> {};

TEST_P(StateForeignTempTest, IsLeftAloneAndTheStateSavedInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may make files of other users";
  constexpr char kTemp[] = ".marmoxstate.tmp";
  for (const char* name : {kStateFile, kTemp}) {
    WriteFile(name, Ascii(name == kTemp ? "not the game's" : TypicalState()));
    ASSERT_EQ(chown(name, kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(chmod(name, 0666), 0);
  }
  ASSERT_EQ(chmod(dir_.c_str(), GetParam().folder_mode), 0);
  struct stat before;
  ASSERT_EQ(lstat(kTemp, &before), 0);
  AsUser(kNobody, kNobody, {}, [] {
    ::testing::internal::CaptureStderr();
    BBGame game;
    EXPECT_EQ(game.LoadState(), String(TypicalState().c_str()));
    EXPECT_EQ(game.SaveState("1|"), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  });
  EXPECT_EQ(ReadFile(kStateFile), Ascii("1|"));
  EXPECT_EQ(ReadFile(kTemp), Ascii("not the game's"));
  struct stat after;
  ASSERT_EQ(lstat(kTemp, &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_uid, kOtherUser);
}

INSTANTIATE_TEST_SUITE_P(Cases, StateForeignTempTest,
                         ::testing::Values(ForeignTempCase{"StickyFolder", 01777},
                                           ForeignTempCase{"SharedFolder", 0777}),
                         [](const auto& info) { return info.param.name; });

// Whoever may write the folder can put something else at the temporary
// file's name while a save writes it; the rename would then make that the
// state. Here another process waits for the temporary file and renames a
// FIFO over it at once: no save may then say it saved. A save that sees the
// swap before its rename leaves the state as it was; one whose rename took
// the FIFO finds that after it. Either fails and says so; the test goes on
// until enough swaps have landed inside saves. (A swap that lands before a
// save begins is a FIFO at the temporary name, which no save touches.)
TEST_F(StateFileTest, ATemporaryFileSwappedMidwayIsNeverSaved) {
  constexpr char kTemp[] = ".marmoxstate.tmp";
  constexpr int kSwapsWanted = 10;
  constexpr int kMostSaves = 400;
  std::fflush(nullptr);
  const pid_t swapper = fork();
  ASSERT_GE(swapper, 0);
  if (swapper == 0) {
    for (;;) {
      mkfifo("staged", 0600);
      struct stat temp;
      while (lstat(kTemp, &temp) != 0 || !S_ISREG(temp.st_mode)) {
      }
      rename("staged", kTemp);
    }
  }
  struct Stopper {
    pid_t pid;
    ~Stopper() {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  } const stop_swapper{swapper};
  const std::string told_before = "wendlefoss: saved state " + WorkingDir() + "/.marmoxstate: its temporary file " +
                                  WorkingDir() +
                                  "/.marmoxstate.tmp was replaced by another program during the save; the file keeps "
                                  "the previous state and the game tries again at its next save\n";
  const std::string told_after = "wendlefoss: saved state " + WorkingDir() +
                                 "/.marmoxstate: was replaced by another program during the save; the game tries "
                                 "again at its next save\n";
  int saves = 0, swaps = 0;
  for (; saves < kMostSaves && swaps < kSwapsWanted; ++saves) {
    std::remove(kTemp);
    std::remove(kStateFile);
    WriteFile(kStateFile, Ascii("0|"));
    const std::string state = std::to_string(saves + 1) + "|";
    ::testing::internal::CaptureStderr();
    BBGame game;
    const int result = game.SaveState(state.c_str());
    const std::string told = ::testing::internal::GetCapturedStderr();
    struct stat saved;
    ASSERT_EQ(lstat(kStateFile, &saved), 0);
    if (result == 0) {
      ASSERT_TRUE(S_ISREG(saved.st_mode)) << "save " << saves << " said it saved and left " << std::oct
                                          << saved.st_mode << " as the state";
      ASSERT_EQ(ReadFile(kStateFile), Ascii(state)) << "save " << saves;
    } else if (told == told_before) {
      ++swaps;
      EXPECT_EQ(result, -2);
      ASSERT_TRUE(S_ISREG(saved.st_mode));
      EXPECT_EQ(ReadFile(kStateFile), Ascii("0|")) << "save " << saves;
    } else if (told == told_after) {
      ++swaps;
      EXPECT_EQ(result, -2);
    } else {
      // Swapped before the save began, late from an earlier one: it never
      // began.
      EXPECT_EQ(result, -1);
      EXPECT_EQ(told, "wendlefoss: saved state " + WorkingDir() + "/.marmoxstate: its temporary file " +
                          WorkingDir() +
                          "/.marmoxstate.tmp is a FIFO, not a file; the game leaves that as it is and saves nothing "
                          "while it is there\n")
          << "save " << saves;
      EXPECT_EQ(ReadFile(kStateFile), Ascii("0|")) << "save " << saves;
    }
  }
  EXPECT_EQ(swaps, kSwapsWanted) << "of " << saves << " saves only " << swaps << " were swapped midway";
}

// Runs body in a child process in which the system refuses to change any
// file's owner, mode or ACL (a seccomp filter), with the umask 0: a file
// keeps the mode it was made with, as it has in the moment between being
// made and being given its permissions. False where no filter can be set.
bool WhereNoPermissionsCanBeSet(void (*body)()) {
#if defined(__x86_64__)
  constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
  return false;
#endif
  std::vector<sock_filter> filter = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
  };
  const std::vector<long> refused = {
#ifdef __NR_chmod
      __NR_chmod,
#endif
#ifdef __NR_chown
      __NR_chown,
#endif
#ifdef __NR_lchown
      __NR_lchown,
#endif
      __NR_fchmod, __NR_fchmodat, __NR_fchown, __NR_fchownat, __NR_setxattr, __NR_lsetxattr, __NR_fsetxattr,
  };
  for (const long number : refused) {
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(number), 0, 1));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM));
  }
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  const sock_fprog program = {static_cast<unsigned short>(filter.size()), filter.data()};
  return InAChild(
      [&] {
        umask(0);
        return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
               prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0 && fchmod(0, 0) != 0 && errno == EPERM;
      },
      body);
}

// The temporary file is made for the player alone: nobody else may open it
// (and keep reading the new state, or lock it) before it is given the
// permissions of the file it replaces.
TEST_F(StateFileTest, TheTemporaryFileIsMadeForThePlayerAlone) {
  WriteFile(kStateFile, Ascii("1|"));
  ASSERT_EQ(chmod(kStateFile, 0600), 0);
  const bool ran = WhereNoPermissionsCanBeSet([] {
    BBGame game;
    EXPECT_EQ(game.LoadState(), String("1|"));
    EXPECT_EQ(game.SaveState("2|"), 0);
  });
  if (!ran) GTEST_SKIP() << "no seccomp filter can be set here";
  EXPECT_EQ(ReadFile(kStateFile), Ascii("2|"));
  struct stat saved;
  ASSERT_EQ(stat(kStateFile, &saved), 0);
  EXPECT_EQ(saved.st_mode & 07777, 0600u);
}

// A first save gives the state the mode any new file of the player's gets.
TEST_F(StateFileTest, AFirstSaveGetsTheModeOfANewFile) {
  const mode_t old_umask = umask(027);
  const int result = game_.SaveState("1|");
  umask(old_umask);
  ASSERT_EQ(result, 0);
  struct stat saved;
  ASSERT_EQ(stat(kStateFile, &saved), 0);
  EXPECT_EQ(saved.st_mode & 07777, 0640u);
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
