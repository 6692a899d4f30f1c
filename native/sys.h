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

// The path with every symbolic link at its end followed (the last target
// need not exist); the path itself when it is no link.
std::string FollowLinks(std::string path);

// What a path names, links followed (kLink only for a name looked at without
// following it).
enum class FileKind { kMissing, kRegular, kDirectory, kFifo, kSocket, kDevice, kLink, kUnreachable };

struct FileInfo {
  FileKind kind = FileKind::kMissing;
  long long size = 0;  // of a regular file, in bytes
  int error = 0;       // the errno that made it unreachable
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
// The new file keeps the old one's owner, group and mode as far as this
// process may set them (root saving a player's file leaves it the player's).
//
// A path that is a symbolic link is followed (through every link in a
// chain, to a file that may not exist yet): the file it points at is the one
// replaced, and the link stays. The temporary file has one fixed name, the
// replaced file's path + ".tmp", so a process killed mid-save leaves at most
// that one file, which the next save reuses; saves from two processes take
// turns through a lock on it. Only a file with no other name is reused: a
// hard link there to some other file is unlinked (that file keeps its bytes)
// and a fresh one made.
// Anything else at that name (a folder, a symbolic link, a FIFO, a socket, a
// device) is neither followed nor opened, and no replacement begins.
//
// Where the temporary file cannot be made for want of permission (a folder
// this user may not write in, though the file in it is his), the file is
// written in place instead: truncated, written, flushed and synced. A crash
// or a full disk then can leave it short; it is the one way such a file can
// be saved at all.
struct FileReplacement {
  std::FILE* file = nullptr;  // open for binary writing, empty
  std::string path;           // the file replaced, links followed
  std::string temp_path;
  bool in_place = false;      // file writes path itself, not temp_path
  // What stands at temp_path when that kept BeginReplace from beginning;
  // kMissing when something else did.
  FileKind taken_by = FileKind::kMissing;
};

// Opens the temporary file for path (or path itself, as above); false when
// neither can be opened.
bool BeginReplace(const std::string& path, FileReplacement* replacement);
// Flushes, syncs and closes the temporary file and renames it over the
// path; false when any of these fails. AbandonReplace closes it. Whenever
// the rename does not happen, the temporary file is removed and the path
// stays as it was (unless it was being written in place).
bool CommitReplace(FileReplacement* replacement);
void AbandonReplace(FileReplacement* replacement);

// Hands the address to the desktop's opener without a shell, so nothing in
// the text is interpreted. Returns false when no opener could be started.
bool OpenUrl(const std::string& url);

}  // namespace sys
