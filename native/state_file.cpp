// The saved state: the UTF-8 text file "./.marmoxstate" in the working
// directory (not beside the executable).
//
// A save replaces it whole through a temporary file beside it, so a crash or
// a full disk mid-save keeps the previous state instead of truncating it; in
// a folder the player may not write in (or, sticky, may not rename in), a
// file he may write is written over in place. When the state file is a
// symbolic link, the file it pointed at when the game loaded its state is
// replaced and the link kept; a link made or changed since, or leading to no
// file, is no way to save (it could lead to any file, or have the game create
// one in a folder not the player's). Only links of the player's own or
// root's are followed: a link another user made is neither read nor saved
// through, or a game that root plays in that user's folder would replace
// whatever file he names. A complete state is about a kilobyte; a
// file over 64 KiB is no state this game wrote, and a save of more than that
// is refused.
//
// Only a regular file is read or replaced, and only one whose content the
// game has: whatever else stands at that name is left alone for the rest of
// the run, and the player is told once on standard error. That is anything
// that is not a file (a FIFO, which would also make a plain open wait for a
// writer; a device, which a replacement would destroy; a socket; a folder), a
// file that cannot be read or is too large (its scores are not in memory, so
// a save would put the defaults in their place), and a file this user may not
// write. A temporary file's name taken by anything but a file (a folder, a
// symbolic link, a FIFO) is left alone as well and named once; saves go on
// failing while it is there; another user's file there is left alone too,
// and the state written in place. Every other failed save is named once too
// (a lock another program holds for longer than a save takes among them),
// and the next save tries again.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "native/bbgame.h"
#include "native/runtime/text_codec.h"
#include "native/sys.h"

namespace {

constexpr char kStateFileName[] = "./.marmoxstate";
constexpr size_t kStateSizeLimit = 64 * 1024;
constexpr char kTooLarge[] = "is larger than 64 KiB, so no state the game wrote";

// What the game does about a state file it leaves alone, as the player reads it.
constexpr char kLoadedButNotSaved[] = "the game leaves it as it is and saves nothing this session";
constexpr char kNeitherLoadedNorSaved[] =
    "the game starts from its defaults, leaves the file as it is and saves nothing this session";
constexpr char kTemporaryNameTaken[] = "the game leaves that as it is and saves nothing while it is there";
constexpr char kTriesAgain[] = "the game tries again at its next save";
constexpr char kPreviousKept[] = "the file keeps the previous state and the game tries again at its next save";
constexpr char kPartlyWritten[] = "the file may hold part of this save and the game tries again at its next save";

std::string Because(const char* problem, int error) { return std::string(problem) + " (" + std::strerror(error) + ")"; }

// Why what stands at the state file's name must not be read: "" for a regular
// file the game may read, or for nothing at all.
std::string ReasonNotToRead(const std::string& path, const sys::FileInfo& found) {
  if (const char* kind = sys::NotAFileName(found.kind)) return std::string("is ") + kind + ", not a file";
  if (found.kind == sys::FileKind::kUnreachable) return Because("cannot be looked at", found.error);
  if (found.kind != sys::FileKind::kRegular) return "";
  if (found.size > static_cast<long long>(kStateSizeLimit)) return kTooLarge;
  if (const int error = sys::AccessDenied(path, false)) return Because("cannot be read", error);
  return "";
}

std::string ReasonNotToWrite(const std::string& path) {
  const int error = sys::AccessDenied(path, true);
  return error ? Because("may not be written", error) : "";
}

// What a failed replacement tells the player: the problem and what follows.
struct FailedSave {
  std::string problem;
  const char* outcome;
};

FailedSave WhyNotSaved(const sys::FileReplacement& replacement, int result) {
  const std::string temp = "its temporary file " + sys::AbsolutePath(replacement.temp_path);
  if (!replacement.locked.empty()) {
    return {(replacement.locked == replacement.temp_path ? temp + " is" : std::string("is")) +
                " locked by another program",
            kTriesAgain};
  }
  if (const char* kind = sys::NotAFileName(replacement.taken_by)) {
    return {temp + " is " + kind + ", not a file", kTemporaryNameTaken};
  }
  if (replacement.temp_foreign && !replacement.in_place) {
    return {temp + " belongs to another user, and " +
                Because("the file could not be saved in place", replacement.error),
            kTemporaryNameTaken};
  }
  if (replacement.temp_replaced) return {temp + " was replaced by another program during the save", kPreviousKept};
  if (replacement.replaced_after_rename) {
    return {"was replaced by another program during the save", kTriesAgain};
  }
  if (result == -1) return {Because("could not be saved", replacement.error), kTriesAgain};
  return {Because("could not be written whole", replacement.error),
          replacement.in_place ? kPartlyWritten : kPreviousKept};
}

// Writes the bytes through a replacement begun on path: 0 saved, -1 not
// begun, -2 not written whole; the replacement says why.
int Replace(const std::string& path, const sys::FileId* must_be, bool in_place, const std::vector<unsigned char>& bytes,
            sys::FileReplacement* replacement) {
  if (!sys::BeginReplace(path, must_be, in_place, replacement)) return -1;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), replacement->file) != bytes.size()) {
    replacement->error = errno;
    sys::AbandonReplace(replacement);
    return -2;
  }
  return sys::CommitReplace(replacement) ? 0 : -2;
}

std::string ForeignLink(const sys::LinkChain& chain) {
  return "is a symbolic link of another user (uid " + std::to_string(chain.owner) + "), which the game does not follow";
}

// Names the state file, and where its link led when the game looked.
void TellAboutState(const sys::LinkChain& examined, const std::string& problem, const char* outcome) {
  std::string where = sys::AbsolutePath(kStateFileName);
  if (examined.linked) where += " (a link to " + sys::AbsolutePath(examined.path) + ")";
  std::fprintf(stderr, "wendlefoss: saved state %s: %s; %s\n", where.c_str(), problem.c_str(), outcome);
  std::fflush(stderr);
}

}  // namespace

void BBGame::LeaveStateAlone(const sys::LinkChain& examined, const std::string& problem, bool loaded) {
  if (_stateLeftAlone) return;
  _stateLeftAlone = true;
  TellAboutState(examined, problem, loaded ? kLoadedButNotSaved : kNeitherLoadedNorSaved);
}

void BBGame::TellFailedSave(const sys::LinkChain& examined, const std::string& problem, const char* outcome) {
  if (_stateFailuresTold.insert(problem).second) TellAboutState(examined, problem, outcome);
}

std::string BBGame::LinkProblem(const sys::FileInfo& found) const {
  if (found.kind == sys::FileKind::kMissing) return "leads to no file";
  if (!_stateLinked) return "is a link the game did not start with";
  if (!_stateFileId || *_stateFileId != found.id) return "leads to another file than the one the game started with";
  return "";
}

int BBGame::SaveState(const String& state) {
  if (_stateLeftAlone) return -1;
  // Resolved once: whatever the link says later, the save goes to this file.
  const sys::LinkChain chain = sys::FollowOwnLinks(kStateFileName);
  if (chain.foreign) {
    LeaveStateAlone(chain, ForeignLink(chain), true);
    return -1;
  }
  const std::string& target = chain.path;
  const sys::FileInfo found = sys::Examine(target);
  std::string reason = ReasonNotToRead(target, found);
  if (reason.empty() && found.kind == sys::FileKind::kRegular) reason = ReasonNotToWrite(target);
  if (reason.empty() && chain.linked) reason = LinkProblem(found);
  if (!reason.empty()) {
    LeaveStateAlone(chain, reason, true);
    return -1;
  }
  std::vector<unsigned char> bytes;
  state.Save(bytes);
  // What LoadState would refuse is not written at all: the previous state
  // stays, rather than one that reads back as no state.
  if (bytes.size() > kStateSizeLimit) {
    TellFailedSave(chain, "a state to save is larger than 64 KiB", kPreviousKept);
    return -2;
  }
  const sys::FileId* must_be = chain.linked ? &*_stateFileId : nullptr;
  sys::FileReplacement replacement;
  int result = Replace(target, must_be, false, bytes, &replacement);
  // A sticky folder lets this user write another's file but not rename over it.
  if (replacement.rename_refused) result = Replace(target, must_be, true, bytes, &replacement);
  if (result == 0) {
    if (chain.linked) _stateFileId = replacement.id;  // the rename made it a new file
    return 0;
  }
  if (replacement.changed) {
    LeaveStateAlone(chain, "leads to another file than the one the game started with", true);
  } else {
    const FailedSave failed = WhyNotSaved(replacement, result);
    TellFailedSave(chain, failed.problem, failed.outcome);
  }
  return result;
}

String BBGame::LoadState() {
  // A save writes through a link only to the file read through it here.
  const sys::LinkChain chain = sys::FollowOwnLinks(kStateFileName);
  _stateLinked = chain.linked;
  _stateFileId.reset();
  if (chain.foreign) {
    LeaveStateAlone(chain, ForeignLink(chain), false);
    return String();
  }
  const std::string& target = chain.path;
  sys::FileInfo found;
  std::FILE* file = sys::OpenRegularFile(target, &found);
  const int open_error = errno;
  if (found.kind == sys::FileKind::kMissing) return String();
  std::string reason = ReasonNotToRead(target, found);
  if (reason.empty() && !file) reason = Because("cannot be read", open_error);
  std::vector<unsigned char> bytes;
  if (reason.empty()) {
    // It may have grown since it was looked at.
    if (!ReadFileBytes(file, kStateSizeLimit, bytes)) {
      reason = kTooLarge;
    } else if (std::ferror(file)) {
      reason = Because("cannot be read", errno);
    }
  }
  if (file) std::fclose(file);
  if (!reason.empty()) {
    LeaveStateAlone(chain, reason, false);
    return String();
  }
  _stateFileId = found.id;
  reason = ReasonNotToWrite(target);
  if (!reason.empty()) LeaveStateAlone(chain, reason, true);
  return DecodeText(bytes.data(), bytes.size());
}
