/*
 * Builds sound files for tests byte by byte: little-endian fields make up chunks, a PCM fmt
 * payload and a RIFF/WAVE wrapper, which Wav puts together into a whole file, while Pcm16 and Sine
 * supply the sample data. TempDir owns a unique folder made with mkdtemp and removes it, with
 * everything in it, when it goes. Write puts bytes into that folder, and EncodeOgg writes a source
 * WAV there and runs oggenc to make the Ogg beside it. Game hands out one game object, made on its
 * first call and never deleted.
 */
#include "tests/audio/sound_fixtures.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fixtures {

std::string U16(uint32_t value) {
  return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

// Low half first, then high, so 0x12345678 becomes the bytes 78 56 34 12.
std::string U32(uint32_t value) { return U16(value & 0xFFFF) + U16(value >> 16); }

std::string Chunk(const std::string& tag, const std::string& payload) {
  return Chunk(tag, static_cast<uint32_t>(payload.size()), payload);
}

// The stored size need not match the payload, so a test can write a chunk whose declared length is
// wrong.
std::string Chunk(const std::string& tag, uint32_t stored_size, const std::string& payload) {
  return tag + U32(stored_size) + payload;
}

std::string FmtPayload(uint32_t format, uint32_t channels, uint32_t rate, uint32_t bits) {
  // Bytes per frame: 2 channels of 16 bits give 4, so 44100 Hz gives a byte rate of 176400.
  const uint32_t block = channels * (bits / 8);
  return U16(format) + U16(channels) + U32(rate) + U32(rate * block) + U16(block) + U16(bits);
}

std::string Riff(const std::string& chunks) {
  // The size counts the "WAVE" tag and the chunks, not the eight bytes of "RIFF" and the size
  // itself.
  return "RIFF" + U32(static_cast<uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

std::string Wav(uint32_t channels, uint32_t rate, uint32_t bits, const std::string& data) {
  return Riff(Chunk("fmt ", FmtPayload(1, channels, rate, bits)) + Chunk("data", data));
}

std::string Pcm16(const std::vector<int16_t>& samples) {
  std::string bytes;
  for (int16_t s : samples) bytes += U16(static_cast<uint16_t>(s));
  return bytes;
}

std::vector<int16_t> Sine(int frames, double hertz, int rate, double amplitude) {
  std::vector<int16_t> samples(frames);
  const double kTwoPi = 6.283185307179586;
  for (int i = 0; i < frames; ++i) {
    // Scaled to the 16-bit range: an amplitude of 0.5 gives samples of at most 16384 in magnitude.
    samples[i] = static_cast<int16_t>(std::lround(32767.0 * amplitude * std::sin(kTwoPi * hertz * i / rate)));
  }
  return samples;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "wendlefoss-sound-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(dir_, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
  const std::string path = Path(name);
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string EncodeOgg(const TempDir& dir, const std::string& name, const std::string& wav_bytes) {
  const std::string wav = dir.Write(name + ".source.wav", wav_bytes);
  const std::string ogg = dir.Path(name);
  const std::string command = "oggenc -Q -o '" + ogg + "' '" + wav + "'";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("oggenc failed: " + command);
  return ogg;
}

WindowlessGame& Game() {
  static WindowlessGame* game = new WindowlessGame();
  return *game;
}

}  // namespace fixtures
