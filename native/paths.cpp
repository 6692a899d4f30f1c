// Data paths: the "marmox://" folders beside the executable.
//
//   marmox://data/x      ->  <executable's folder>/data/x
//   marmox://internal/x  ->  <executable's folder>/internal/x
//   marmox://external/x  ->  <executable's folder>/external/x
//   marmox:<anything else>  ->  "" (no such file)
//   any other path       ->  unchanged
#include "native/glfw_game.h"
#include "native/sys.h"

namespace {

struct Root {
  const char* prefix;
  const char* folder;
};

constexpr Root kRoots[] = {
    {"marmox://data/", "/data/"},
    {"marmox://internal/", "/internal/"},
    {"marmox://external/", "/external/"},
};

}  // namespace

const String& BBGlfwGame::AppDirectory() {
  if (_appDirectory.Empty()) _appDirectory = String::FromUtf8(sys::ExecutableDir());
  return _appDirectory;
}

String BBGlfwGame::PathToFilePath(const String& path) {
  if (!path.StartsWith("marmox:")) return path;
  for (const Root& root : kRoots) {
    const String prefix(root.prefix);
    if (path.StartsWith(prefix)) return AppDirectory() + String(root.folder) + path.Slice(prefix.Length());
  }
  return String();
}
