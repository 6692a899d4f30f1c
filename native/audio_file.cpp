// Sound files: choosing the reader by the name's ending and handing the
// decoded samples to the audio device.
//
// ".wav" and ".ogg" are recognised whatever their case; any other ending
// gives no sound. A file that gives no sound is named on standard error.
#include <cstdio>

#include "native/audio_readers.h"
#include "native/data_faults.h"
#include "native/glfw_game.h"

namespace {

bool EndsWithIgnoringCase(const String& text, const char* ending) {
  const std::u16string& units = text.Units();
  const std::string_view tail(ending);
  if (units.size() < tail.size()) return false;
  const size_t start = units.size() - tail.size();
  for (size_t i = 0; i < tail.size(); ++i) {
    char16_t unit = units[start + i];
    if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
    if (unit != static_cast<char16_t>(tail[i])) return false;
  }
  return true;
}

}  // namespace

unsigned char* BBGlfwGame::LoadAudioData(const String& path, int* length, int* channels, int* format, int* hertz) {
  String name;
  std::FILE* file = bbOpenDataFile(*this, path, &name);
  if (!file) return nullptr;
  unsigned char* data = nullptr;
  if (EndsWithIgnoringCase(path, ".wav")) {
    data = ReadWavData(file, length, channels, format, hertz);
    if (!data) bbReportDataFault(name, "is not a PCM WAV file the game can read");
  } else if (EndsWithIgnoringCase(path, ".ogg")) {
    data = ReadOggData(file, length, channels, format, hertz);
    if (!data) bbReportDataFault(name, "is not an Ogg Vorbis file the game can read");
  } else {
    bbReportDataFault(name, "is neither a .wav nor an .ogg file");
  }
  std::fclose(file);
  return data;
}
