// Files of the native game object: opening by data path, whole-file reads,
// text files and the saved state.
//
// The saved state is the UTF-8 text file "./.marmoxstate" in the working
// directory (not beside the executable). A save replaces it whole through a
// temporary file beside it, so a crash or a full disk mid-save keeps the
// previous state instead of truncating it. When the state file is a symbolic
// link, the file it points at is replaced and the link kept. A complete state
// is about a kilobyte; a file over 64 KiB is no state this game wrote, so it
// reads as no state at all and the game keeps its defaults, and a save of
// more than that is refused.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "native/bbgame.h"
#include "native/runtime/text_codec.h"
#include "native/sys.h"

namespace {

constexpr char kStateFileName[] = "./.marmoxstate";
constexpr size_t kStateSizeLimit = 64 * 1024;

}  // namespace

std::FILE* BBGame::OpenFile(const String& path, const String& mode) {
  const String file_path = PathToFilePath(path);
  _openedFile = file_path;
  if (file_path.Empty()) return nullptr;
  return std::fopen(file_path.ToUtf8().c_str(), mode.ToUtf8().c_str());
}

unsigned char* BBGame::LoadData(const String& path, int* length) {
  std::FILE* file = OpenFile(path, "rb");
  if (!file) return nullptr;
  std::vector<unsigned char> bytes;
  const bool whole = ReadFileBytes(file, INT_MAX, bytes);
  std::fclose(file);
  if (!whole) return nullptr;  // beyond what an int length can say
  // One byte at least, so an empty file still gives a buffer.
  auto* data = static_cast<unsigned char*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
  if (!data) return nullptr;
  if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
  *length = static_cast<int>(bytes.size());
  return data;
}

String BBGame::LoadString(const String& path) {
  std::FILE* file = OpenFile(path, "rb");
  if (!file) return String();
  String text = String::Load(file);
  std::fclose(file);
  return text;
}

int BBGame::SaveState(const String& state) {
  std::vector<unsigned char> bytes;
  state.Save(bytes);
  // What LoadState would refuse is not written at all: the previous state
  // stays, rather than one that reads back as no state.
  if (bytes.size() > kStateSizeLimit) return -2;
  sys::FileReplacement replacement;
  if (!sys::BeginReplace(kStateFileName, &replacement)) return -1;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), replacement.file) != bytes.size()) {
    sys::AbandonReplace(&replacement);
    return -2;
  }
  return sys::CommitReplace(&replacement) ? 0 : -2;
}

String BBGame::LoadState() {
  std::FILE* file = OpenFile(kStateFileName, "rb");
  if (!file) return String();
  std::vector<unsigned char> bytes;
  const bool whole = ReadFileBytes(file, kStateSizeLimit, bytes);
  std::fclose(file);
  if (!whole) return String();
  return DecodeText(bytes.data(), bytes.size());
}
