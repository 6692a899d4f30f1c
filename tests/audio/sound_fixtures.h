// Sound files made by the tests themselves: WAV bytes assembled chunk by
// chunk (so a test can break any field), sine waves, Ogg files encoded from
// them with oggenc, and a private folder that is removed afterwards. Also a
// desktop game object without a window, through which files are decoded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "native/glfw_game.h"

namespace fixtures {

// Little-endian fields.
std::string U16(uint32_t value);
std::string U32(uint32_t value);

// A chunk: tag, stored size (the payload's own unless given), payload.
std::string Chunk(const std::string& tag, const std::string& payload);
std::string Chunk(const std::string& tag, uint32_t stored_size, const std::string& payload);

// The 16 bytes of a PCM "fmt " payload.
std::string FmtPayload(uint32_t format, uint32_t channels, uint32_t rate, uint32_t bits);

// "RIFF" <size> "WAVE" followed by the chunks.
std::string Riff(const std::string& chunks);

// A complete PCM WAV file.
std::string Wav(uint32_t channels, uint32_t rate, uint32_t bits, const std::string& data);

// 16-bit samples as WAV data bytes.
std::string Pcm16(const std::vector<int16_t>& samples);

// A mono sine wave of amplitude 0..1, 16-bit.
std::vector<int16_t> Sine(int frames, double hertz, int rate, double amplitude = 0.5);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Writes the bytes to a file of that name in the folder; returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const;
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

 private:
  std::filesystem::path dir_;
};

// The whole content of a file.
std::string ReadFile(const std::string& path);

// Encodes a WAV file to Ogg Vorbis with oggenc; returns the Ogg's path.
std::string EncodeOgg(const TempDir& dir, const std::string& name, const std::string& wav_bytes);

// The desktop game object, without a window: the sound loader reads files
// through it.
class WindowlessGame : public BBGlfwGame {
 public:
  WindowlessGame() : BBGlfwGame(VideoMode{}) {}
};

// The one game object of a test program, made on first use.
WindowlessGame& Game();

}  // namespace fixtures
