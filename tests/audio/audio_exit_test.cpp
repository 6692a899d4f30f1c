// The audio device is closed when the game ends through bbExit. OpenAL's
// wave-file output writes the file's final sizes only when its device
// closes, so the file shows whether that happened.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "native/gxtk_audio.h"
#include "native/runtime/error.h"
#include "tests/audio/sound_fixtures.h"

namespace {

uint32_t RiffSize(const std::string& path) {
  const std::string bytes = fixtures::ReadFile(path);
  if (bytes.size() < 8) return 0;
  return uint32_t(uint8_t(bytes[4])) | uint32_t(uint8_t(bytes[5])) << 8 | uint32_t(uint8_t(bytes[6])) << 16 |
         uint32_t(uint8_t(bytes[7])) << 24;
}

// A wave file's header, with the plainest format chunk.
constexpr off_t kWaveHeaderBytes = 44;

// Waits until the file on disk holds more than bytes; false when it still
// does not after seconds.
bool WaitUntilBigger(const std::string& path, off_t bytes, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    struct stat file;
    if (stat(path.c_str(), &file) == 0 && file.st_size > bytes) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    usleep(1000);
  }
}

TEST(AudioAtExit, DeviceIsClosedWhenTheGameEnds) {
  // OpenAL reads its configuration at its first device, which opens in the
  // child: point it at a wave-file output first.
  fixtures::TempDir dir;
  const std::string output = dir.Path("out.wav");
  const std::string config = dir.Write("alsoft.conf", "[general]\ndrivers = wave\n[wave]\nfile = " + output + "\n");
  setenv("ALSOFT_CONF", config.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(
      {
        auto* audio = new gxtkAudio();  // lives for the rest of the run, as the game's does
        if (!audio->HasContext()) std::_Exit(3);
        // Until the writer has put its header, placeholder sizes and all,
        // on disk: only then does an unclosed output show.
        if (!WaitUntilBigger(output, kWaveHeaderBytes, 10)) std::_Exit(4);
        bbExit(0);
      },
      testing::ExitedWithCode(0), "");
  const uint32_t size = RiffSize(output);
  // An unclosed wave output keeps its placeholder size.
  EXPECT_NE(size, 0xFFFFFFFFu);
  EXPECT_GT(size, 36u);
}

}  // namespace
