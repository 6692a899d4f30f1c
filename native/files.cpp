// Files of the native game object: opening by data path, whole-file reads
// and text files. The saved state is in state_file.cpp.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "native/bbgame.h"
#include "native/runtime/text_codec.h"
#include "native/sys.h"

std::FILE* BBGame::OpenFile(const String& path, const String& mode) {
  const String file_path = PathToFilePath(path);
  _openedFile = file_path;
  if (file_path.Empty()) return nullptr;
  const std::string name = file_path.ToUtf8(), how = mode.ToUtf8();
  // Reading takes a regular file only, and never waits: a FIFO in the data
  // folder would otherwise freeze the game on a plain open.
  if (how == "rb") {
    sys::FileInfo found;
    return sys::OpenRegularFile(name, &found);
  }
  return std::fopen(name.c_str(), how.c_str());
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
