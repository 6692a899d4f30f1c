#include "native/sys.h"

#include <acl/libacl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

extern char** environ;

namespace sys {
namespace {

std::string g_program_name;

double MonotonicNow() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The folder part of a path: "." without one, "/" at the root.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The last part of a path, the name within its folder.
std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WorkingDir() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string(".");
}

}  // namespace

double Seconds() {
  static const double start = MonotonicNow();
  return MonotonicNow() - start;
}

void SleepMillis(int ms) {
  if (ms <= 0) return;
  timespec left = {ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&left, &left) == -1 && errno == EINTR) {
  }
}

void SetProgramName(const char* argv0) { g_program_name = argv0 ? argv0 : ""; }

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n > 0) return std::string(buffer, static_cast<size_t>(n));
  // No /proc (a chroot, another system): fall back to how we were started.
  if (!g_program_name.empty() && g_program_name.find('/') != std::string::npos) {
    return g_program_name[0] == '/' ? g_program_name : WorkingDir() + "/" + g_program_name;
  }
  return WorkingDir() + "/wendlefoss";
}

std::string ExecutableDir() { return FolderOf(ExecutablePath()); }

std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  return WorkingDir() + "/" + (path.compare(0, 2, "./") == 0 ? path.substr(2) : path);
}

namespace {

// Longer chains are loops (the limit the kernel itself applies).
constexpr int kMaxLinkHops = 40;

FileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kRegular;
  if (S_ISDIR(mode)) return FileKind::kDirectory;
  if (S_ISFIFO(mode)) return FileKind::kFifo;
  if (S_ISSOCK(mode)) return FileKind::kSocket;
  return FileKind::kDevice;
}

FileId IdOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }

FileInfo InfoOf(const struct stat& status) {
  FileInfo info;
  info.kind = KindOf(status.st_mode);
  info.size = status.st_size;
  info.id = IdOf(status);
  return info;
}

}  // namespace

LinkChain FollowOwnLinks(std::string path) {
  LinkChain chain;
  chain.path = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info;
    if (lstat(chain.path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return chain;
    if (info.st_uid != geteuid() && info.st_uid != 0) {
      chain.foreign = true;
      chain.owner = info.st_uid;
      return chain;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t n = readlink(chain.path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return chain;
    target.resize(static_cast<size_t>(n));
    chain.path = target[0] == '/' ? target : FolderOf(chain.path) + "/" + target;
    chain.linked = true;
  }
  return chain;
}

FileInfo Examine(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) == 0) return InfoOf(status);
  FileInfo info;
  if (errno != ENOENT) {
    info.kind = FileKind::kUnreachable;
    info.error = errno;
  }
  return info;
}

const char* NotAFileName(FileKind kind) {
  switch (kind) {
    case FileKind::kDirectory: return "a folder";
    case FileKind::kFifo: return "a FIFO";
    case FileKind::kSocket: return "a socket";
    case FileKind::kDevice: return "a device";
    case FileKind::kLink: return "a symbolic link";
    default: return nullptr;
  }
}

int AccessDenied(const std::string& path, bool write) {
  return faccessat(AT_FDCWD, path.c_str(), write ? W_OK : R_OK, AT_EACCESS) == 0 ? 0 : errno;
}

std::FILE* OpenRegularFile(const std::string& path, FileInfo* found) {
  // Looked at first, so that no device is ever opened (opening one can have
  // effects of its own); checked again on what was opened, in case the name
  // changed in between. O_NONBLOCK keeps even that open from waiting on a
  // FIFO; it changes nothing for a regular file.
  *found = Examine(path);
  if (found->kind != FileKind::kRegular) return nullptr;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat status;
  if (fstat(fd, &status) == 0) *found = InfoOf(status);
  if (found->kind != FileKind::kRegular) {
    close(fd);
    return nullptr;
  }
  std::FILE* file = fdopen(fd, "rb");
  if (!file) close(fd);
  return file;
}

namespace {

// How long a save waits for another process's lock, polling: another copy
// of the game finishes its save well within it.
constexpr double kLockWaitSeconds = 1.0;
constexpr int kLockPollMillis = 10;

// Takes the lock on fd, waiting at most kLockWaitSeconds; false with errno
// EWOULDBLOCK when another process holds it all that time.
bool LockWithin(int fd) {
  const double give_up = MonotonicNow() + kLockWaitSeconds;
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) return false;
    if (MonotonicNow() >= give_up) {
      errno = EWOULDBLOCK;
      return false;
    }
    SleepMillis(kLockPollMillis);
  }
}

int CloseKeepingErrno(int fd) {
  const int error = errno;
  close(fd);
  errno = error;
  return -1;
}

// What OpenLocked found that kept it from opening the name.
struct NotOpened {
  FileKind taken_by = FileKind::kMissing;  // anything but a regular file
  bool foreign = false;                    // another user's file (fresh only)
  bool locked = false;                     // another process's lock
};

// Opens the name in folder for writing, created if fresh, and locks it;
// retries while another process renames the locked file away underneath us.
// With fresh, only a file of this user's with no other name is kept: a hard
// link at that name is unlinked (the file keeps its other name and its
// bytes) and a new file made, and another user's file is left alone. -1 on
// failure (errno says why, *why what stood in the way).
int OpenLocked(int folder, const std::string& name, bool fresh, NotOpened* why) {
  const auto anothers = [fresh](const struct stat& file) { return fresh && file.st_uid != geteuid(); };
  for (;;) {
    // Never through a link someone left at that name, and never opening a
    // device (which can have effects of its own).
    struct stat named;
    if (fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0) {
      if (!S_ISREG(named.st_mode)) {
        why->taken_by = S_ISLNK(named.st_mode) ? FileKind::kLink : KindOf(named.st_mode);
        return -1;
      }
      if (anothers(named)) {
        why->foreign = true;
        errno = EPERM;
        return -1;
      }
    }
    // Made readable by this user alone: nobody else may open it and keep a
    // descriptor to it before it has been given its permissions. Should the
    // name change in between, O_NOFOLLOW still refuses a link and O_NONBLOCK
    // keeps a FIFO from waiting for a reader. A file written in place is
    // never created: where another user's file stands in a sticky folder,
    // the system may refuse even to open it with O_CREAT.
    const int create = fresh ? O_CREAT : 0;
    const int fd = openat(folder, name.c_str(), O_WRONLY | create | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (!LockWithin(fd)) {
      why->locked = errno == EWOULDBLOCK;
      return CloseKeepingErrno(fd);
    }
    struct stat opened;
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && IdOf(opened) == IdOf(named)) {
      if (anothers(opened)) {
        why->foreign = true;
        errno = EPERM;
        return CloseKeepingErrno(fd);
      }
      // Ours to write only when nothing else reaches it: writing through a
      // hard link would fill the file at its other name.
      if (!fresh || opened.st_nlink == 1) return fd;
      if (unlinkat(folder, name.c_str(), 0) != 0) return CloseKeepingErrno(fd);
    }
    close(fd);  // the file we waited for is now another process's save, or gone
  }
}

bool IsPermissionError(int error) { return error == EACCES || error == EPERM || error == EROFS; }

bool IsFile(int folder, const std::string& name, const FileId& id) {
  struct stat status;
  return fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
         IdOf(status) == id;
}

// Gives the new file the old one's owner and group. A file not this user's
// to give away stays his, as any new file would; its group he may keep when
// he is in it. False when neither could be kept.
bool KeepOwner(int fd, const struct stat& old_file) {
  return fchown(fd, old_file.st_uid, old_file.st_gid) == 0 ||
         fchown(fd, static_cast<uid_t>(-1), old_file.st_gid) == 0;
}

// Removes the temporary file left by a save that did not go through, but
// nothing that another process has put at its name since.
void RemoveIfStill(int folder, const std::string& name, const FileId& id) {
  if (IsFile(folder, name, id)) unlinkat(folder, name.c_str(), 0);
}

// The new file keeps the owner, the group and the permissions the old one
// had, its access ACL included, as far as this user may give them: a file
// that root saves for a player stays the player's, and one that a member of
// its group saves stays the group's.
void KeepOwnerAndPermissions(int folder, const std::string& name, const FileReplacement& replacement, int fd) {
  struct stat old_file;
  if (fstatat(folder, name.c_str(), &old_file, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(old_file.st_mode)) {
    // A first save: the mode any new file of this user's gets, as the
    // temporary file was made for him alone.
    const mode_t umask_now = umask(0);
    umask(umask_now);
    fchmod(fd, 0666 & ~umask_now);
    return;
  }
  // The owner first, since a change of owner clears the set-id bits.
  KeepOwner(fd, old_file);
  // The ACL is read through the open file, which must still be the one
  // looked at; perm_copy_fd sets the mode with it.
  const int old_fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat opened;
  const bool copied = old_fd >= 0 && fstat(old_fd, &opened) == 0 && IdOf(opened) == IdOf(old_file) &&
                      perm_copy_fd(replacement.path.c_str(), old_fd, replacement.temp_path.c_str(), fd, nullptr) == 0;
  if (old_fd >= 0) close(old_fd);
  if (!copied) fchmod(fd, old_file.st_mode & 07777);
}

// Opens the folder that *at calls work in, readable when it may be so that
// it can be synced.
int OpenFolder(const std::string& path) {
  const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return folder >= 0 ? folder : open(FolderOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// Keeps the errno of the first step that failed, which says the most.
bool Fail(FileReplacement* replacement) {
  if (replacement->error == 0) replacement->error = errno;
  return false;
}

void CloseFolder(FileReplacement* replacement) {
  close(replacement->folder);
  replacement->folder = -1;
}

}  // namespace

bool BeginReplace(const std::string& path, const FileId* must_be, bool in_place, FileReplacement* replacement) {
  *replacement = FileReplacement();
  replacement->path = path;
  replacement->temp_path = path + ".tmp";
  replacement->folder = OpenFolder(path);
  if (replacement->folder < 0) return Fail(replacement);
  const int folder = replacement->folder;
  const std::string name = NameOf(path);
  const std::string temp = NameOf(replacement->temp_path);
  if (must_be && !IsFile(folder, name, *must_be)) {
    replacement->changed = true;
    CloseFolder(replacement);
    return false;
  }
  int fd = -1;
  if (!in_place) {
    NotOpened why;
    fd = OpenLocked(folder, temp, true, &why);
    if (fd < 0) {
      Fail(replacement);
      replacement->taken_by = why.taken_by;
      replacement->temp_foreign = why.foreign;
      if (why.locked) replacement->locked = replacement->temp_path;
      // A folder this user may not write in may still hold a file he may.
      in_place = why.foreign || (why.taken_by == FileKind::kMissing && IsPermissionError(errno));
      // Another user's file there is no fault of the save: should the save
      // in place fail too, its own error says why.
      if (why.foreign) replacement->error = 0;
    }
  }
  if (in_place) {
    NotOpened why;
    fd = OpenLocked(folder, name, false, &why);
    if (fd < 0) {
      Fail(replacement);
      if (why.locked) replacement->locked = path;
    }
    struct stat opened;
    if (fd >= 0 && must_be && (fstat(fd, &opened) != 0 || IdOf(opened) != *must_be)) {
      replacement->changed = true;
      close(fd);
      fd = -1;
    }
    replacement->in_place = fd >= 0;
  }
  if (fd < 0) {
    CloseFolder(replacement);
    return false;
  }
  replacement->error = 0;  // the temporary file's, when the file is written in place
  struct stat opened;
  bool ok = fstat(fd, &opened) == 0 || Fail(replacement);
  if (ok) replacement->id = IdOf(opened);
  if (ok && !replacement->in_place) {
    // A save interrupted by a crash may have left bytes behind.
    ok = ftruncate(fd, 0) == 0 || Fail(replacement);
    if (ok) KeepOwnerAndPermissions(folder, name, *replacement, fd);
  }
  replacement->file = ok ? fdopen(fd, "wb") : nullptr;
  if (!replacement->file) {
    Fail(replacement);
    if (!replacement->in_place) RemoveIfStill(folder, temp, replacement->id);
    close(fd);
    CloseFolder(replacement);
    return false;
  }
  return true;
}

bool CommitReplace(FileReplacement* replacement) {
  std::FILE* file = replacement->file;
  replacement->file = nullptr;
  const int fd = fileno(file);
  // A full disk often shows only here: the bytes sat in the stdio buffer or
  // the page cache until the flush, the sync or the close.
  bool ok = std::fflush(file) == 0 || Fail(replacement);
  const off_t length = ftello(file);
  ok = (fsync(fd) == 0 || Fail(replacement)) && ok;
  // Written in place, the file is cut to the new length only once the new
  // bytes are on the disk: a crash before that leaves the old file's end
  // after a whole new state, which the loader never reads.
  if (ok && replacement->in_place) ok = ftruncate(fd, length) == 0 || Fail(replacement);
  const int folder = replacement->folder;
  if (replacement->in_place) {
    ok = (std::fclose(file) == 0 || Fail(replacement)) && ok;
    CloseFolder(replacement);
    return ok;
  }
  // The rename takes whatever stands at the temporary name, so it goes
  // ahead only while that is still the file written; whoever may write the
  // folder could have put something else there meanwhile (a FIFO, say,
  // which would then stand as the state). Renamed before the close lets the
  // lock go, so a waiting save never writes into a file about to be renamed.
  const std::string temp = NameOf(replacement->temp_path);
  const std::string name = NameOf(replacement->path);
  if (ok && !IsFile(folder, temp, replacement->id)) {
    replacement->temp_replaced = true;
    errno = EEXIST;
    ok = Fail(replacement);
  }
  if (ok && renameat(folder, temp.c_str(), folder, name.c_str()) != 0) {
    ok = Fail(replacement);
    replacement->rename_refused = errno == EPERM || errno == EACCES;
  }
  if (!ok) {
    RemoveIfStill(folder, temp, replacement->id);
  } else if (!IsFile(folder, name, replacement->id)) {
    // Swapped in between the look and the rename: that is what now stands
    // at the state's name, and it is not this save.
    replacement->replaced_after_rename = true;
    errno = EEXIST;
    ok = Fail(replacement);
  }
  std::fclose(file);  // flushed and synced already: nothing left to fail
  // Make the rename itself survive a power cut; the file is already whole
  // either way, so a folder that cannot be synced does not fail the write.
  if (ok) fsync(folder);
  CloseFolder(replacement);
  return ok;
}

void AbandonReplace(FileReplacement* replacement) {
  if (!replacement->in_place) RemoveIfStill(replacement->folder, NameOf(replacement->temp_path), replacement->id);
  std::fclose(replacement->file);
  replacement->file = nullptr;
  CloseFolder(replacement);
}

bool OpenUrl(const std::string& url) {
  // posix_spawnp with an argument vector: the address is never parsed by a
  // shell. The game does not wait for the opener (it may run as long as the
  // browser does); openers from earlier calls are reaped here.
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
  char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid;
  return posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0;
}

}  // namespace sys
