// Decoding sound files: WAV fields and chunk order, malformed and hostile
// WAV files, Ogg Vorbis of any length, and the choice of reader by the name's
// ending.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/audio/sound_fixtures.h"
#include "tests/support/heap.h"
#include "tests/support/watchdog.h"

using namespace fixtures;

namespace {

// Holds what one LoadAudioData call reports; the -1 defaults stay where the loader sets nothing.
struct Decoded {
  // The buffer LoadAudioData returns is handed to std::free when the Decoded goes away.
  std::unique_ptr<unsigned char, decltype(&std::free)> data{nullptr, &std::free};
  int length = -1, channels = -1, format = -1, hertz = -1;
  std::string Bytes() const {
    // length counts frames and format is bytes per sample, so the byte count is their product: 100
    // frames of 16-bit stereo are 100 * 2 * 2 = 400 bytes.
    return std::string(reinterpret_cast<const char*>(data.get()), size_t(length) * channels * format);
  }
};

Decoded Load(const std::string& path) {
  Decoded d;
  d.data.reset(Game().LoadAudioData(String::FromUtf8(path), &d.length, &d.channels, &d.format, &d.hertz));
  return d;
}

// A pattern that changes from each byte to the next, so a reader that starts, stops or strides
// wrongly returns different bytes.
std::string Bytes(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += static_cast<char>(i * 7 + 1);
  return bytes;
}

// A PCM (tag 1) mono fmt chunk at 22050 Hz and 16 bits, shared by the cases that vary only what
// follows it.
const std::string kFmtMono16 = Chunk("fmt ", FmtPayload(1, 1, 22050, 16));

// A file that must load, with the frames, channels, bytes per sample and rate the loader should
// report for it.
struct GoodWav {
  const char* name;
  std::string file;
  std::string data;  // the sample bytes the file carries
  int length, channels, format, hertz;
};

// Each case is written over the same file name in turn; a data chunk that is not a whole number of
// frames loses its tail, as 401 bytes of 16-bit stereo give 401 / 4 = 100 frames and only the
// first 400 bytes.
TEST(WavFile, ReadsPcmWhateverTheChunksAround) {
  const std::string d400 = Bytes(400);
  const GoodWav cases[] = {
      {"16-bit stereo, 400 bytes", Wav(2, 44100, 16, d400), d400, 100, 2, 2, 44100},
      {"8-bit mono", Wav(1, 11025, 8, Bytes(10)), Bytes(10), 10, 1, 1, 11025},
      {"8-bit stereo", Wav(2, 8000, 8, Bytes(6)), Bytes(6), 3, 2, 1, 8000},
      {"list chunk before data",
       Riff(kFmtMono16 + Chunk("LIST", "INFOISFT" + U32(4) + "tool") + Chunk("data", Bytes(8))), Bytes(8), 4, 1, 2,
       22050},
      {"fmt chunk with extension bytes",
       Riff(Chunk("fmt ", FmtPayload(1, 1, 22050, 16) + U16(0)) + Chunk("data", Bytes(8))), Bytes(8), 4, 1, 2, 22050},
      {"data not a whole number of frames", Wav(2, 22050, 16, Bytes(401)), Bytes(400), 100, 2, 2, 22050},
      {"chunks after data", Riff(kFmtMono16 + Chunk("data", Bytes(4)) + Chunk("junk", Bytes(3))), Bytes(4), 2, 1, 2,
       22050},
      {"empty data chunk", Wav(1, 22050, 16, ""), "", 0, 1, 2, 22050},
      // RIFF pads a chunk of odd size with a zero byte; some writers leave
      // the pad out, and both kinds of file load.
      {"odd chunk and its pad byte before data",
       Riff(kFmtMono16 + Chunk("LIST", "INFOISFT" + U32(5) + "tool!") + std::string(1, '\0') +
            Chunk("data", Bytes(8))),
       Bytes(8), 4, 1, 2, 22050},
      {"odd chunk without its pad byte before data",
       Riff(kFmtMono16 + Chunk("LIST", "INFOISFT" + U32(5) + "tool!") + Chunk("data", Bytes(8))), Bytes(8), 4, 1, 2,
       22050},
      {"odd fmt extension and its pad byte",
       Riff(Chunk("fmt ", FmtPayload(1, 1, 22050, 16) + "x") + std::string(1, '\0') + Chunk("data", Bytes(8))),
       Bytes(8), 4, 1, 2, 22050},
  };
  TempDir dir;
  for (const GoodWav& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = Load(dir.Write("good.wav", c.file));
    ASSERT_NE(d.data, nullptr);
    EXPECT_EQ(d.length, c.length);
    EXPECT_EQ(d.channels, c.channels);
    EXPECT_EQ(d.format, c.format);
    EXPECT_EQ(d.hertz, c.hertz);
    // The sample bytes must match exactly, which checks that the reader found the data chunk past
    // any chunks and pad bytes before it.
    EXPECT_EQ(d.Bytes(), c.data);
  }
}

struct BadWav {
  const char* name;
  std::string file;
};

TEST(WavFile, RefusesMalformedFilesWithNoData) {
  const std::string good = Wav(1, 22050, 16, Bytes(64));
  // A bare RIFF WAVE header with no chunks yet, so the fmt chunk that follows can declare a size
  // the file cannot hold.
  const std::string fmt_then = "RIFF" + U32(100) + "WAVE";
  const BadWav cases[] = {
      {"empty file", ""},
      {"not RIFF", "RIFX" + good.substr(4)},
      {"not WAVE", "RIFF" + U32(100) + "AVI " + kFmtMono16 + Chunk("data", Bytes(8))},
      {"fmt not first", Riff(Chunk("LIST", Bytes(4)) + kFmtMono16 + Chunk("data", Bytes(8)))},
      {"float samples", Riff(Chunk("fmt ", FmtPayload(3, 1, 22050, 32)) + Chunk("data", Bytes(8)))},
      {"no channels", Riff(Chunk("fmt ", FmtPayload(1, 0, 22050, 16)) + Chunk("data", Bytes(8)))},
      {"0 bits per sample", Riff(Chunk("fmt ", FmtPayload(1, 1, 22050, 0)) + Chunk("data", Bytes(8)))},
      {"4 bits per sample", Riff(Chunk("fmt ", FmtPayload(1, 1, 22050, 4)) + Chunk("data", Bytes(8)))},
      // Stored in 16-bit slots, which bits / 8 would read as 8-bit samples.
      {"12 bits per sample", Riff(Chunk("fmt ", FmtPayload(1, 1, 22050, 12)) + Chunk("data", Bytes(8)))},
      {"rate 0", Riff(Chunk("fmt ", FmtPayload(1, 1, 0, 16)) + Chunk("data", Bytes(8)))},
      {"rate beyond an int", Riff(Chunk("fmt ", FmtPayload(1, 1, 0x80000000u, 16)) + Chunk("data", Bytes(8)))},
      {"fmt shorter than its fields", Riff(Chunk("fmt ", FmtPayload(1, 1, 22050, 16).substr(0, 14)) +
                                           Chunk("data", Bytes(8)))},
      {"fmt size beyond the file", fmt_then + Chunk("fmt ", 0xFFFFFFFFu, FmtPayload(1, 1, 22050, 16))},
      {"cut in the RIFF header", good.substr(0, 6)},
      {"cut in the fmt fields", good.substr(0, 30)},
      {"cut in a chunk tag", good.substr(0, 38)},
      {"no data chunk", Riff(kFmtMono16 + Chunk("LIST", Bytes(4)))},
      {"data larger than the file", Riff(kFmtMono16 + Chunk("data", 0xFFFFFFF0u, Bytes(8)))},
      {"data one byte short", Riff(kFmtMono16 + Chunk("data", 9, Bytes(8)))},
      {"skipped chunk beyond the file", Riff(kFmtMono16 + Chunk("LIST", 0x7FFFFFFFu, Bytes(4)) + Chunk("data", Bytes(8)))},
  };
  TempDir dir;
  // The cut cases land in fixed places of the good file: the RIFF header is its first 12 bytes and
  // the fmt chunk's 8-byte header and 16 bytes of fields end at 36, so 6 falls in the RIFF header,
  // 30 in the fmt fields and 38 inside the data chunk's four-byte tag.
  for (const BadWav& c : cases) {
    SCOPED_TRACE(c.name);
    // Values no loader would report, so any write to an out-parameter by a refused load shows.
    int length = -7, channels = -7, format = -7, hertz = -7;
    const std::string path = dir.Write("bad.wav", c.file);
    unsigned char* data = Game().LoadAudioData(String::FromUtf8(path), &length, &channels, &format, &hertz);
    EXPECT_EQ(data, nullptr);
    // Freeing a null pointer does nothing; this only releases a buffer a wrongly accepted case
    // returned.
    std::free(data);
    EXPECT_EQ(length, -7);  // nothing reported for a refused file
  }
}

// A mono sine, 1 s at 22050 Hz: far longer than the 4096 samples the
// decoder's buffer starts with.
TEST(OggFile, DecodesALongStreamCompletely) {
  TempDir dir;
  const int kRate = 22050;
  const std::string ogg = EncodeOgg(dir, "tone.ogg", Wav(1, kRate, 16, Pcm16(Sine(kRate, 441.0, kRate))));
  const Decoded d = Load(ogg);
  ASSERT_NE(d.data, nullptr);
  EXPECT_EQ(d.channels, 1);
  EXPECT_EQ(d.format, 2);
  EXPECT_EQ(d.hertz, kRate);
  // A complete decode returns every one of the 22050 frames; a decoder that stopped at its first
  // buffer would report fewer.
  EXPECT_EQ(d.length, kRate);

  // The tone survives: about 441 cycles and the sine's RMS level.
  const auto* samples = reinterpret_cast<const int16_t*>(d.data.get());
  int rising = 0;
  double energy = 0;
  for (int i = 1; i < d.length; ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) ++rising;
    energy += double(samples[i]) * samples[i];
  }
  // A 441 Hz sine over one second has about 441 upward zero crossings.
  EXPECT_NEAR(rising, 441, 3);
  // The expected RMS, 0.5 / √2 ≈ 0.354 of full scale, is that of a sine peaking at half of full
  // scale.
  EXPECT_NEAR(std::sqrt(energy / d.length) / 32767.0, 0.5 / std::sqrt(2.0), 0.02);
}

TEST(OggFile, KeepsStereoInterleaved) {
  TempDir dir;
  const std::vector<int16_t> left = Sine(8000, 500.0, 16000);
  std::vector<int16_t> both;
  for (int16_t s : left) {
    both.push_back(s);
    both.push_back(0);  // right channel silent
  }
  const Decoded d = Load(EncodeOgg(dir, "stereo.ogg", Wav(2, 16000, 16, Pcm16(both))));
  ASSERT_NE(d.data, nullptr);
  EXPECT_EQ(d.channels, 2);
  EXPECT_EQ(d.length, 8000);
  const auto* samples = reinterpret_cast<const int16_t*>(d.data.get());
  double left_energy = 0, right_energy = 0;
  for (int i = 0; i < d.length; ++i) {
    left_energy += double(samples[2 * i]) * samples[2 * i];
    right_energy += double(samples[2 * i + 1]) * samples[2 * i + 1];
  }
  // The left channel must carry over 100 times the right's energy, which fails if the decoder
  // swaps or mixes the interleaved channels.
  EXPECT_GT(left_energy, 100 * right_energy);
}

TEST(OggFile, RefusesDamagedStreams) {
  TempDir dir;
  const std::string ogg_path = EncodeOgg(dir, "tone.ogg", Wav(1, 22050, 16, Pcm16(Sine(4000, 300.0, 22050))));
  const std::string ogg = ReadFile(ogg_path);
  std::string scrambled_headers = ogg;
  for (size_t i = 28; i < 200 && i < scrambled_headers.size(); ++i) scrambled_headers[i] ^= 0x5A;
  // The comment header: type 3, "vorbis", vendor length and vendor, then the
  // comment count and the comments, each with its length.
  const size_t comments = ogg.find("\x03vorbis");
  ASSERT_NE(comments, std::string::npos);
  // The vendor length is a little-endian 32-bit field right after the type byte and the six
  // letters, at offset 7; only its low two bytes are read here.
  const size_t vendor = uint8_t(ogg[comments + 7]) | uint8_t(ogg[comments + 8]) << 8;
  // The comment count follows the vendor text: 7 bytes of type and name, 4 of length, then the
  // vendor bytes, so a 20-byte vendor puts the count at comments + 31.
  const size_t count_at = comments + 11 + vendor;
  std::string too_many_comments = ogg;
  too_many_comments.replace(count_at, 4, U32(1000));
  std::string vendor_beyond_header = ogg;
  vendor_beyond_header.replace(comments + 7, 4, U32(0xFFFFFFF0u));
  std::string comment_beyond_header = ogg;
  // The first comment's length sits just after the four-byte count.
  comment_beyond_header.replace(count_at + 4, 4, U32(0x7FFFFFF0u));
  const BadWav cases[] = {
      {"empty", ""},
      {"a WAV file named .ogg", Wav(1, 22050, 16, Bytes(64))},
      {"cut in the first page", ogg.substr(0, 30)},
      {"scrambled headers", scrambled_headers},
      {"more comments than the header holds", too_many_comments},
      {"vendor text beyond the header", vendor_beyond_header},
      {"comment text beyond the header", comment_beyond_header},
  };
  for (const BadWav& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Load(dir.Write("bad.ogg", c.file)).data, nullptr);
  }
}

// A stream whose set-up header (its codebooks and tables) is damaged or cut
// stops the decoder half-way through building its tables; whatever it had
// built must be given back.
TEST(OggFile, DamagedSetupHeadersLeakNothing) {
  TempDir dir;
  const std::string ogg =
      ReadFile(EncodeOgg(dir, "tone.ogg", Wav(1, 22050, 16, Pcm16(Sine(4000, 300.0, 22050)))));
  const size_t setup = ogg.find("\x05vorbis");
  ASSERT_NE(setup, std::string::npos);
  std::vector<std::string> damaged;
  // Every 97th byte from 12 bytes into the set-up header, for up to 3000 bytes, gives two streams:
  // one cut there and one with two bits of that byte flipped by 0x24.
  for (size_t at = setup + 12; at < setup + 3000 && at < ogg.size(); at += 97) {
    damaged.push_back(ogg.substr(0, at));  // cut there
    std::string flipped = ogg;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x24);
    damaged.push_back(flipped);
  }
  std::vector<std::string> paths;
  for (size_t i = 0; i < damaged.size(); ++i) paths.push_back(dir.Write(std::to_string(i) + ".ogg", damaged[i]));
  // A first pass lets the C library make its one-time allocations; a leak
  // shows again in the second.
  for (const std::string& path : paths) Load(path);
  const size_t before = HeapBytesInUse();
  // Four passes multiply any leak per load, lifting it above the heap's noise.
  for (int pass = 0; pass < 4; ++pass) {
    for (const std::string& path : paths) Load(path);
  }
  // The difference is cast to long so that a heap that shrank compares as negative rather than as
  // a huge unsigned number.
  EXPECT_LT(long(HeapBytesInUse() - before), kHeapNoise);
}

// A player with a damaged install learns which sound files are at fault:
// one line each on standard error, however often the game asks for them.
TEST(SoundFile, UnusableFilesAreNamedOnceEach) {
  TempDir dir;
  // A fmt chunk for float samples and no data chunk, so the WAV reader refuses it.
  const std::string bad_wav = dir.Write("bad.wav", Riff(Chunk("fmt ", FmtPayload(3, 1, 22050, 32))));
  const std::string bad_ogg = dir.Write("bad.ogg", "OggS and nothing more");
  // WAV bytes under an .mp3 name are refused by the name alone.
  const std::string mp3 = dir.Write("tune.mp3", Wav(1, 22050, 16, Bytes(8)));
  const std::string good = dir.Write("good.wav", Wav(1, 22050, 16, Bytes(8)));
  // A plain open of a FIFO would wait for a writer for ever.
  const std::string fifo = dir.Path("fifo.wav");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ::testing::internal::CaptureStderr();
  // The second round must add nothing to standard error, since each file is named only once.
  for (int twice = 0; twice < 2; ++twice) {
    Watchdog watchdog("loading sounds, one of them a FIFO");
    for (const std::string& path : {dir.Path("missing.wav"), bad_wav, bad_ogg, mp3, fifo}) {
      EXPECT_EQ(Load(path).data, nullptr);
    }
    // A good file still loads after the refusals, in both rounds.
    EXPECT_NE(Load(good).data, nullptr);
  }
  // The lines come in the order the first round loads the files.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "wendlefoss: data file " + dir.Path("missing.wav") + ": cannot be opened (No such file or directory)\n"
            "wendlefoss: data file " + bad_wav + ": is not a PCM WAV file the game can read\n"
            "wendlefoss: data file " + bad_ogg + ": is not an Ogg Vorbis file the game can read\n"
            "wendlefoss: data file " + mp3 + ": is neither a .wav nor an .ogg file\n"
            "wendlefoss: data file " + fifo + ": is a FIFO, not a file\n");
}

TEST(SoundFile, ReaderFollowsTheNameEndingWhateverItsCase) {
  TempDir dir;
  const std::string wav = Wav(1, 22050, 16, Bytes(20));
  const std::string ogg_path = EncodeOgg(dir, "tone.ogg", Wav(1, 22050, 16, Pcm16(Sine(2000, 300.0, 22050))));
  const std::string ogg = ReadFile(ogg_path);
  struct Case {
    const char* name;
    const std::string* bytes;
    bool loads;
  };
  // Only the last ending counts, in any case: .wav.bak is refused though it holds a WAV, and a
  // name with no dot, or no ending at all, is refused whatever its bytes.
  const Case cases[] = {
      {"lower.wav", &wav, true},   {"UPPER.WAV", &wav, true},  {"Mixed.Wav", &wav, true},
      {"lower.ogg", &ogg, true},   {"UPPER.OGG", &ogg, true},  {"sound.mp3", &wav, false},
      {"sound.wav.bak", &wav, false}, {"wav", &wav, false},     {"sound", &ogg, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Load(dir.Write(c.name, *c.bytes)).data != nullptr, c.loads);
  }
  // A right ending is not enough: a file that is not there loads nothing.
  EXPECT_EQ(Load(dir.Path("missing.wav")).data, nullptr);
}

}  // namespace
