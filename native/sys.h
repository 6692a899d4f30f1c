// Operating-system services: the one file a port to another system replaces.
//
// A monotonic clock, a millisecond sleep, the executable's own path (the base
// of the data folders), what a path names and what this user may do with it,
// reading only regular files, replacing a file whole, and opening a web
// address in the user's browser.
#pragma once

#include <cstdio>
#include <string>

namespace sys {

// Seconds since the first call, from a clock that never jumps backwards.
double Seconds();

// Blocks the calling thread for at least ms milliseconds (nothing for ms <= 0).
void SleepMillis(int ms);

// Absolute path of the running executable; when the system will not say,
// the path it was started as, resolved against the working directory.
std::string ExecutablePath();

// The folder that holds the executable, without a trailing slash.
std::string ExecutableDir();

// Remembers argv[0] as the fallback for ExecutablePath.
void SetProgramName(const char* argv0);

// The path made absolute against the working directory.
std::string AbsolutePath(const std::string& path);

// Where the symbolic links at the end of a path lead (the last target need
// not exist). A link is followed only when it belongs to this user or to
// root, in any folder: one that another user made could lead a game that
// root plays to any file. The chain stops at the first link of anyone else.
struct LinkChain {
  std::string path;       // where the chain ends: the path itself when it is no link
  bool linked = false;    // path is not the one asked for
  bool foreign = false;   // path is a link of another user, left unfollowed
  unsigned owner = 0;     // that user's id
};
LinkChain FollowOwnLinks(std::string path);

// What a path names, links followed (kLink only for a name looked at without
// following it).
enum class FileKind { kMissing, kRegular, kDirectory, kFifo, kSocket, kDevice, kLink, kUnreachable };

// Which file a name reaches: two names of one file have the same.
struct FileId {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  bool operator==(const FileId& other) const { return device == other.device && inode == other.inode; }
  bool operator!=(const FileId& other) const { return !(*this == other); }
};

struct FileInfo {
  FileKind kind = FileKind::kMissing;
  long long size = 0;  // of a regular file, in bytes
  int error = 0;       // the errno that made it unreachable
  FileId id;           // of a regular file
};

FileInfo Examine(const std::string& path);

// "a folder", "a FIFO", "a socket", "a device" or "a symbolic link"; null for
// the other kinds.
const char* NotAFileName(FileKind kind);

// 0 when this user may read (or write) the file at path, else the errno that
// says why not. The system's own answer: root may read and write a file
// whatever its mode.
int AccessDenied(const std::string& path, bool write);

// Opens the file at path for binary reading only when it is a regular file,
// and never waits: a FIFO, a device or a socket is not opened at all. *found
// says what the path named; null when nothing was opened (errno says why,
// for a regular file that could not be opened).
std::FILE* OpenRegularFile(const std::string& path, FileInfo* found);

// Replacing a file whole or not at all: the new bytes go to a temporary file
// beside it, which is flushed to the disk and then renamed over it, so a
// crash or a full disk leaves the old file or the new one, never a mixture.
// The new file keeps the old one's owner, group, mode and access ACL as far
// as this process may set them (root saving a player's file leaves it the
// player's; a member of a file's group saving it leaves it the group's).
//
// No symbolic link at path is followed: the caller resolves one first, and
// everything after works in the folder then opened, so a link or folder
// swapped in the meantime cannot redirect the write. The temporary file has
// one fixed name, the replaced file's path + ".tmp", so a process killed
// mid-save leaves at most that one file, which the next save reuses. It is
// made readable and writable by this user alone, and given the old file's
// permissions only once it is his; it is renamed over the file only while
// that name still holds the file written, and the save fails unless the
// file's name holds it after the rename. Only a file of this user's with no
// other name is reused: a hard link there to some other file is unlinked
// (that file keeps its bytes) and a fresh one made. Anything else at that
// name (a folder, a symbolic link, a FIFO, a socket, a device) is neither
// followed nor opened, and no replacement begins.
//
// Saves from two processes take turns through a lock on the file written,
// but none waits for it longer than about a second: a lock is had by anyone
// who may read the file, so another user could otherwise hold a save up for
// good. A replacement that cannot get its lock does not begin.
//
// Where the temporary file cannot be made for want of permission (a folder
// this user may not write in, though the file in it is his), where another
// user's file stands at its name, or where it may not be renamed over the
// file (a sticky folder, the file another user's that this one may write),
// the existing file is written in place
// instead: the new bytes over the old from the start, flushed and synced,
// and only then is the file cut to their length. A crash between the two
// leaves the new bytes with the end of the old ones after them, and a full
// disk part way through the start of the new bytes over the old ones; it is
// the one way such a file can be saved at all.
struct FileReplacement {
  std::FILE* file = nullptr;  // open for binary writing, at its start
  std::string path;           // the file replaced
  std::string temp_path;
  bool in_place = false;      // file writes path itself, not temp_path
  // What stands at temp_path when that kept BeginReplace from beginning;
  // kMissing when something else did.
  FileKind taken_by = FileKind::kMissing;
  // BeginReplace found at path another file than the one it must be.
  bool changed = false;
  // The file (path or temp_path) whose lock another process held for
  // longer than a save should take; "" for none.
  std::string locked;
  // Another user's file stands at temp_path (left alone; the file is
  // written in place instead).
  bool temp_foreign = false;
  // CommitReplace was refused the rename for want of permission.
  bool rename_refused = false;
  // CommitReplace found another file than the one written at temp_path
  // before the rename (nothing renamed), or at path after it.
  bool temp_replaced = false;
  bool replaced_after_rename = false;
  int error = 0;  // the errno of the step that failed
  FileId id;      // of the file written, which after CommitReplace holds the bytes
  int folder = -1;  // path's folder, open: every step works in it
};

// Opens the temporary file for path (or path itself, when in_place or as
// above); false when neither can be opened. With must_be, only the regular
// file of that identity at path is replaced: for anything else there,
// changed is set and nothing is made or opened.
bool BeginReplace(const std::string& path, const FileId* must_be, bool in_place, FileReplacement* replacement);
// Flushes, syncs and closes the temporary file and renames it over the
// path (or, in place, cuts the file to what was written); false when any of
// these fails. AbandonReplace closes it. Whenever the rename does not
// happen, the temporary file is removed and the path stays as it was
// (unless it was being written in place).
bool CommitReplace(FileReplacement* replacement);
void AbandonReplace(FileReplacement* replacement);

// Hands the address to the desktop's opener without a shell, so nothing in
// the text is interpreted. Returns false when no opener could be started.
bool OpenUrl(const std::string& url);

}  // namespace sys
