// The generated data folder against what the game's loaders expect: image
// sizes that fit the frame grid at every resolution, fonts whose cells leave
// the borders the loader skips, sound files in the one format the WAV
// reader takes, instruments on their C, and a generator that repeats itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <stb_image.h>
#include <unistd.h>

#include "game/letter_advance.h"
#include "game/text_layout.h"

namespace fs = std::filesystem;

namespace {

const std::string kData = WENDLEFOSS_DATA_DIR;

std::string readFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  uint8_t alpha(int x, int y) const { return rgba[(size_t(y) * w + x) * 4 + 3]; }
};

Picture loadPicture(const std::string& path) {
  Picture p;
  int comp = 0;
  uint8_t* px = stbi_load(path.c_str(), &p.w, &p.h, &comp, 4);
  if (px) {
    p.rgba.assign(px, px + size_t(p.w) * p.h * 4);
    stbi_image_free(px);
  }
  return p;
}

// ---- pictures -------------------------------------------------------------

struct SheetCase {
  const char* name;
  int frameW, frameH, frames;
  bool factorOneOnly;
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

const SheetCase kSheets[] = {
    {"Obbin", 16, 32, 32, false},
    {"IckleBriks", 16, 16, 64, false},
    {"IckleBriks2", 16, 16, 64, false},
    {"enemy", 32, 32, 64, false},
    {"levels", 32, 32, 64, true},
    {"BadgesA", 64, 64, 64, false},
    {"fonts/shadow_editundo", 16, 16, 128, false},
    {"common/Testcard_Circle", 256, 256, 1, false},
    {"common/icade", 64, 64, 2, false},
    {"common/PlovLogo", 256, 256, 1, false},
    {"common/dpad", 32, 32, 16, false},
    {"common/Buttons", 64, 64, 16, false},
    {"parts", 8, 8, 16, false},
    {"common/icons", 32, 32, 16, false},
    {"logo", 256, 128, 1, false},
    {"menu", 256, 256, 4, false},
};

class SheetTest : public testing::TestWithParam<SheetCase> {};

// The loader cuts frames row after row and stops the game when one would
// cross the picture's edge; every resolution must hold the same grid.
TEST_P(SheetTest, EveryResolutionHoldsTheFrameGrid) {
  const SheetCase& c = GetParam();
  const std::pair<int, const char*> factors[] = {{1, ""}, {2, "-hd"}, {4, "-hd2"}};
  int columnsAtOne = 0;
  for (auto [factor, suffix] : factors) {
    std::string path = kData + "/" + c.name + suffix + ".png";
    if (c.factorOneOnly && factor > 1) {
      EXPECT_FALSE(fs::exists(path)) << path;
      continue;
    }
    SCOPED_TRACE(path);
    Picture p = loadPicture(path);
    ASSERT_GT(p.w, 0) << "missing or unreadable";
    int fw = c.frameW * factor, fh = c.frameH * factor;
    EXPECT_EQ(p.w % fw, 0) << "width is not a whole number of frames";
    int columns = p.w / fw;
    ASSERT_GT(columns, 0);
    int rows = (c.frames + columns - 1) / columns;
    EXPECT_GE(p.h, rows * fh) << "too short for " << c.frames << " frames";
    if (factor == 1)
      columnsAtOne = columns;
    else
      EXPECT_EQ(columns, columnsAtOne) << "frames laid out differently from the 1x file";
    // Drawn over the game, so the picture carries alpha (grey and alpha, or
    // RGBA) and a clear background.
    int comp = 0, w = 0, h = 0;
    stbi_info(path.c_str(), &w, &h, &comp);
    EXPECT_TRUE(comp == 2 || comp == 4) << "no alpha channel";
    bool anyClear = false;
    for (size_t i = 3; i < p.rgba.size() && !anyClear; i += 4) anyClear = p.rgba[i] == 0;
    EXPECT_TRUE(anyClear) << "nothing transparent";
  }
}

INSTANTIATE_TEST_SUITE_P(Data, SheetTest, testing::ValuesIn(kSheets), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

bool columnEmpty(const Picture& p, int x, int y0, int h) {
  for (int y = y0; y < y0 + h; ++y)
    if (p.alpha(x, y)) return false;
  return true;
}

bool frameHasInk(const Picture& p, int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (p.alpha(x, y)) return true;
  return false;
}

// The default font is one row of 96 cells cut with a one-pixel border left
// and right that is never drawn, so ink there would be lost.
TEST(FontTest, DefaultFontCellsKeepTheirPaddingColumnsClear) {
  Picture p = loadPicture(kData + "/tarn_font.png");
  ASSERT_GT(p.w, 0);
  ASSERT_EQ(p.w % 96, 0);
  int cell = p.w / 96;
  ASSERT_GE(cell, 6);
  for (int i = 0; i < 96; ++i) {
    SCOPED_TRACE("character " + std::to_string(32 + i));
    EXPECT_TRUE(columnEmpty(p, i * cell, 0, p.h));
    EXPECT_TRUE(columnEmpty(p, i * cell + cell - 1, 0, p.h));
    EXPECT_EQ(frameHasInk(p, i * cell, 0, cell, p.h), i != 0) << "only the space is blank";
  }
}

// The game font puts character c in frame c - 32 and its button icons in
// frames 96..108 and 112..124, sixteen to a row.
TEST(FontTest, GameFontHasAGlyphInEveryPrintableAndIconFrame) {
  for (auto [factor, suffix] : {std::pair{1, ""}, {2, "-hd"}, {4, "-hd2"}}) {
    Picture p = loadPicture(kData + "/fonts/shadow_editundo" + suffix + ".png");
    ASSERT_GT(p.w, 0);
    int cell = 16 * factor;
    for (int frame = 0; frame < 128; ++frame) {
      bool expected = (frame >= 1 && frame <= 108) || (frame >= 112 && frame <= 124);
      bool ink = frameHasInk(p, (frame % 16) * cell, (frame / 16) * cell, cell, cell);
      if (expected) {
        EXPECT_TRUE(ink) << "frame " << frame << " at factor " << factor;
      }
      if (frame == 0) {
        EXPECT_FALSE(ink) << "the space is never drawn";
      }
    }
  }
}

// The game font on the pens of the game's own text layout: every glyph's
// ink and drop shadow, as the font pictures hold them, stand at least one
// unit clear of the next glyph's, a letter or digit and the next at most
// two, and every pair the same at every size.
constexpr int kFontCell = 16;  // units; the mid handle puts the pen on its centre

// The units a glyph's ink and shadow cover, from its pen point.
struct Span {
  double from = 0, to = 0;
};

std::vector<Span> glyphSpans(const Picture& p, int factor) {
  std::vector<Span> spans(128);
  const int cell = kFontCell * factor;
  for (int frame = 0; frame < 128; ++frame) {
    int first = -1, last = -1;
    for (int x = 0; x < cell; ++x) {
      if (columnEmpty(p, (frame % 16) * cell + x, (frame / 16) * cell, cell)) continue;
      if (first < 0) first = x;
      last = x;
    }
    if (first >= 0) spans[frame] = {double(first) / factor - kFontCell / 2, double(last + 1) / factor - kFontCell / 2};
  }
  return spans;
}

// The clear units from the first glyph of a two-character text to the second.
double gapBetween(char16_t a, char16_t b, const std::vector<Span>& spans) {
  text_layout::TextStyle style;
  style.advance = letter_advance::kGameFontAdvance;
  text_layout::TextLayout layout(String(std::u16string{a, b}), 0, 0, 0, 1, style);
  text_layout::Glyph first, second;
  EXPECT_TRUE(layout.Next(&first) && layout.Next(&second));
  return second.x + spans[second.cell].from - (first.x + spans[first.cell].to);
}

// The pairs that break one rule, the first few by name.
struct Offenders {
  int count = 0;
  std::string named;
  void add(char16_t a, char16_t b, double gap) {
    if (++count <= 12) named += " " + std::string{char(a), char(b)} + " (" + std::to_string(int(std::floor(gap))) + ")";
  }
};

TEST(FontTest, GameFontGlyphsStandEvenlyApartOnTheirPens) {
  auto letterOrDigit = [](char16_t c) { return c < 128 && std::isalnum(int(c)); };
  std::map<std::pair<char16_t, char16_t>, double> atOne;
  for (auto [factor, suffix] : {std::pair{1, ""}, {2, "-hd"}, {4, "-hd2"}}) {
    SCOPED_TRACE("factor " + std::to_string(factor));
    Picture p = loadPicture(kData + "/fonts/shadow_editundo" + suffix + ".png");
    ASSERT_EQ(p.w, kFontCell * 16 * factor);
    const std::vector<Span> spans = glyphSpans(p, factor);
    std::map<double, int> letterGaps;
    Offenders touching, apart, unlikeFactorOne;
    for (char16_t a = 33; a <= 126; ++a) {
      for (char16_t b = 33; b <= 126; ++b) {
        if (a == u'\\' && b == u'n') continue;  // a line break
        const double gap = gapBetween(a, b, spans);
        if (gap < 1) touching.add(a, b, gap);
        if (letterOrDigit(a) && letterOrDigit(b)) {
          letterGaps[gap] += 1;
          if (gap > 2) apart.add(a, b, gap);
        }
        if (factor == 1) atOne[{a, b}] = gap;
        if (gap != atOne[{a, b}]) unlikeFactorOne.add(a, b, gap);
      }
    }
    EXPECT_EQ(touching.count, 0) << "pairs closer than one unit, among them" << touching.named;
    EXPECT_EQ(apart.count, 0) << "letters and digits more than two units apart, among them" << apart.named;
    EXPECT_EQ(unlikeFactorOne.count, 0) << "pairs spaced otherwise than at factor 1, among them"
                                        << unlikeFactorOne.named;
    std::printf("factor %d, gaps between letters and digits:", factor);
    for (auto [gap, pairs] : letterGaps) std::printf(" %g units %d pairs;", gap, pairs);
    std::printf("\n");
  }
}

// Every printable character's ink and drop shadow, as the font pictures
// hold them, lies inside what the text layout's ink measure gives it, so a
// box drawn round a measured text holds the text.
TEST(FontTest, GameFontInkLiesInsideTheTextLayoutsMeasure) {
  text_layout::TextStyle style;
  style.advance = letter_advance::kGameFontAdvance;
  for (auto [factor, suffix] : {std::pair{1, ""}, {2, "-hd"}, {4, "-hd2"}}) {
    Picture p = loadPicture(kData + "/fonts/shadow_editundo" + suffix + ".png");
    ASSERT_EQ(p.w, kFontCell * 16 * factor);
    const int cell = kFontCell * factor;
    std::string outside;
    for (char16_t c = 33; c <= 126; ++c) {
      const int frame = c - 32;
      int left = cell, top = cell, right = 0, bottom = 0;  // pixels of the cell; right and bottom past the ink
      for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x) {
          if (!p.alpha((frame % 16) * cell + x, (frame / 16) * cell + y)) continue;
          left = std::min(left, x), top = std::min(top, y);
          right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
        }
      }
      // The one character laid out from (0, 0): its pen is the cell's middle.
      text_layout::TextLayout layout(String(std::u16string{c}), 0, 0, 0, 1, style);
      text_layout::Glyph glyph;
      ASSERT_TRUE(layout.Next(&glyph));
      const text_layout::InkBox box = text_layout::MeasureInk(String(std::u16string{c}), 0, 0, 0, 1, style);
      auto at = [&](int pixels, float pen) { return pen + double(pixels) / factor - kFontCell / 2; };
      if (at(left, glyph.x) < box.left || at(right, glyph.x) > box.right || at(top, glyph.y) < box.top ||
          at(bottom, glyph.y) > box.bottom) {
        outside += char(c);
      }
    }
    EXPECT_EQ(outside, "") << "factor " << factor << ": glyphs with ink outside their measure";
  }
}

// ---- sounds ---------------------------------------------------------------

struct Wav {
  bool ok = false;
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0, byteRate = 0;
  std::vector<float> samples;
  double seconds() const { return rate ? double(samples.size()) / rate : 0; }
};

uint32_t le(const std::string& s, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(s[at + i]);
  return v;
}

// Reads the header the same way the game's WAV reader does: RIFF, WAVE, a
// PCM fmt chunk, then chunks up to a complete data chunk.
Wav readWav(const std::string& path) {
  Wav w;
  std::string s = readFile(path);
  if (s.size() < 44 || s.compare(0, 4, "RIFF") || s.compare(8, 8, "WAVEfmt ")) return w;
  uint32_t fmtSize = le(s, 16, 4);
  w.format = uint16_t(le(s, 20, 2));
  w.channels = uint16_t(le(s, 22, 2));
  w.rate = le(s, 24, 4);
  w.byteRate = le(s, 28, 4);
  w.bits = uint16_t(le(s, 34, 2));
  size_t at = 20 + fmtSize;
  while (at + 8 <= s.size()) {
    uint32_t size = le(s, at + 4, 4);
    if (s.compare(at, 4, "data") == 0) {
      if (at + 8 + size > s.size()) return w;
      for (size_t i = 0; i + 1 < size; i += 2) w.samples.push_back(int16_t(le(s, at + 8 + i, 2)) / 32768.0f);
      w.ok = true;
      return w;
    }
    at += 8 + size;
  }
  return w;
}

double peakDb(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  return 20 * std::log10(peak);
}

enum class Kind { Effect, Drum, Cymbal, Melodic };

struct SoundCase {
  std::string name;
  Kind kind;
  double pitch;  // Hz, melodic samples only
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

std::vector<SoundCase> soundCases(bool melodicOnly) {
  std::vector<SoundCase> out;
  for (const char* n : {"001", "002", "003", "004", "005", "095", "098", "099"})
    if (!melodicOnly) out.push_back({std::string("sfx/") + n + ".wav", Kind::Effect, 0});
  for (int kit = 1; kit <= 4; ++kit)
    for (int d = 1; d <= 8; ++d)
      if (!melodicOnly)
        out.push_back({"inst/d" + std::to_string(kit) + "-" + std::to_string(d) + ".wav",
                       (d == 4 || d == 7) ? Kind::Cymbal : Kind::Drum, 0});
  const double c3 = 440.0 * std::pow(2.0, -21.0 / 12.0);
  for (int i = 1; i <= 3; ++i) out.push_back({"inst/lead" + std::to_string(i) + ".wav", Kind::Melodic, c3 * 4});
  for (int i = 1; i <= 3; ++i) out.push_back({"inst/accompany" + std::to_string(i) + ".wav", Kind::Melodic, c3 * 2});
  for (int i = 1; i <= 4; ++i) out.push_back({"inst/bass" + std::to_string(i) + ".wav", Kind::Melodic, c3});
  return out;
}

class SoundTest : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundTest, IsMonoSixteenBitPcmThatStartsAndEndsQuietly) {
  Wav w = readWav(kData + "/" + GetParam().name);
  ASSERT_TRUE(w.ok) << "no complete RIFF/WAVE file with a data chunk";
  EXPECT_EQ(w.format, 1);
  EXPECT_EQ(w.channels, 1);
  EXPECT_EQ(w.bits, 16);
  EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << w.rate;
  EXPECT_EQ(w.byteRate, w.rate * 2);
  ASSERT_GT(w.samples.size(), 100u);
  // A sound that starts or stops away from zero clicks.
  EXPECT_LT(std::fabs(w.samples.front()), 0.01f);
  EXPECT_LT(std::fabs(w.samples.back()), 0.01f);
  EXPECT_LE(peakDb(w.samples), -0.5);
  switch (GetParam().kind) {
    case Kind::Drum: EXPECT_LT(w.seconds(), 0.3); break;
    case Kind::Cymbal: EXPECT_LT(w.seconds(), 2.5); break;
    case Kind::Effect: EXPECT_LT(w.seconds(), 1.0); break;
    case Kind::Melodic:
      EXPECT_GE(w.seconds(), 2.0);
      EXPECT_LE(w.seconds(), 3.0);
      EXPECT_GE(peakDb(w.samples), -6.0);
      EXPECT_LE(peakDb(w.samples), -3.0);
      break;
  }
}

// Fundamental by the cumulative-mean-normalised difference function: the
// first lag whose normalised difference dips under a threshold is the period
// (so an octave error shows), refined by a parabola through its neighbours.
double fundamental(const std::vector<float>& s, uint32_t rate, size_t start, size_t window) {
  size_t maxLag = rate / 40;
  std::vector<double> d(maxLag + 1, 0.0), cmnd(maxLag + 1, 1.0);
  double running = 0;
  for (size_t lag = 1; lag <= maxLag; ++lag) {
    for (size_t i = start; i < start + window; ++i) {
      double diff = s[i] - s[i + lag];
      d[lag] += diff * diff;
    }
    running += d[lag];
    cmnd[lag] = d[lag] * lag / running;
  }
  size_t lag = 2;
  while (lag < maxLag && cmnd[lag] > 0.1) ++lag;
  while (lag < maxLag && cmnd[lag + 1] < cmnd[lag]) ++lag;
  if (lag >= maxLag) return 0;
  double a = d[lag - 1], b = d[lag], c = d[lag + 1];
  double shift = (a - c) / (2 * (a - 2 * b + c));
  return rate / (double(lag) + shift);
}

class PitchTest : public testing::TestWithParam<SoundCase> {};

TEST_P(PitchTest, SoundsItsC) {
  Wav w = readWav(kData + "/" + GetParam().name);
  ASSERT_TRUE(w.ok);
  // Past the attack, where the tone has settled.
  double f = fundamental(w.samples, w.rate, w.rate / 10, 4096);
  ASSERT_GT(f, 0) << "no periodicity found";
  double cents = 1200 * std::log2(f / GetParam().pitch);
  EXPECT_LT(std::fabs(cents), 5.0) << "measured " << f << " Hz";
}

std::string caseName(const testing::TestParamInfo<SoundCase>& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Data, SoundTest, testing::ValuesIn(soundCases(false)), caseName);
INSTANTIATE_TEST_SUITE_P(Data, PitchTest, testing::ValuesIn(soundCases(true)), caseName);

// ---- determinism ----------------------------------------------------------

std::map<std::string, std::string> readTree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = readFile(e.path());
  return files;
}

TEST(GeneratorTest, TwoRunsWriteTheSameBytes) {
  fs::path base = fs::temp_directory_path() / ("wendlefoss-assetgen-test-" + std::to_string(::getpid()));
  fs::remove_all(base);
  for (const char* run : {"a", "b"}) {
    std::string cmd = std::string("\"") + WENDLEFOSS_ASSETGEN + "\" \"" + (base / run).string() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  auto a = readTree(base / "a"), b = readTree(base / "b");
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(a == b) << "the two runs differ";
  EXPECT_TRUE(a == readTree(kData)) << "the build's data folder is stale or differs";
  fs::remove_all(base);
}

TEST(GeneratorTest, WithoutAnOutputFolderPrintsUsageAndFails) {
  std::string cmd = std::string("\"") + WENDLEFOSS_ASSETGEN + "\" 2>/dev/null";
  EXPECT_NE(std::system(cmd.c_str()), 0);
}

}  // namespace
