#include "modules/tarn/data.h"

namespace {

// True when the path has a scheme: it contains ":/" and its first "/" is the
// one right after that first ":/" (so "a/b:/c" has none).
bool HasScheme(const std::u16string& path) {
  const size_t scheme_end = path.find(u":/");
  return scheme_end != std::u16string::npos && path.find(u'/') == scheme_end + 1;
}

}  // namespace

String bb_data_FixDataPath(const String& path) {
  const std::u16string& units = path.Units();
  if (HasScheme(units) || path.StartsWith("./") || path.StartsWith("/")) return path;
  return String("marmox://data/") + path;
}
