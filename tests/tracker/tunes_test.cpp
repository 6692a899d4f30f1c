// The built-in tune texts against what the tracker and the arranger rely
// on: which (tune, pattern, track) has a text, the texts tune 2 shares, the
// cell format, where pattern steps stand, the drum and melodic note ranges
// and the volume levels. Then a musical check: every note in its tune's
// scale and carrying its own volume, no two parts a semitone apart, every
// note high enough to be heard under every chord, every bass bar opening on
// the home chord, every drum bar opening with a hit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "game/tracker/tune_notation.h"
#include "game/tracker/tunes.h"

namespace {

constexpr int kRows = 64;
constexpr int kCells = 8;
constexpr int kLength = kRows * kCells;

struct Cell {
  int note, volume, command, parameter;
};

Cell CellAt(const char* text, int row) {
  auto value = [&](int c) { return text[row * kCells + c] - 'A'; };
  return {value(0), value(1), value(2), value(3)};
}

// The tunes the game asks for, and which of their tracks have a text in
// each pattern.
bool Defined(int tune, int pattern, int track) {
  if (track < 0 || track > 4 || pattern < 0) return false;
  bool drums = track < 2;
  switch (tune) {
    case 1:
    case 3: return pattern == 0 || (pattern == 1 && !drums);
    case 2: return pattern == 0 || (pattern <= 3 && !drums);
    default: return pattern == 0;
  }
}

struct Text {
  int tune, pattern, track;
  const char* text;
};

// Every defined text of tunes 0 to 3.
std::vector<Text> AllTexts() {
  std::vector<Text> out;
  for (int tune = 0; tune < 4; ++tune)
    for (int pattern = 0; pattern < 4; ++pattern)
      for (int track = 0; track < 5; ++track)
        if (const char* t = QxTuneText(tune, pattern, track)) out.push_back({tune, pattern, track, t});
  return out;
}

std::string Where(const Text& t, int row = -1) {
  std::string s = "tune " + std::to_string(t.tune) + " pattern " + std::to_string(t.pattern) + " track " +
                  std::to_string(t.track);
  if (row >= 0) s += " row " + std::to_string(row);
  return s;
}

TEST(TuneTexts, ExactlyTheTableOfPairsHasTexts) {
  for (int tune : {-1, 0, 1, 2, 3, 4, 7, 1000})
    for (int pattern : {-1, 0, 1, 2, 3, 4, 62, 63})
      for (int track = -1; track <= 8; ++track)
        EXPECT_EQ(QxTuneText(tune, pattern, track) != nullptr, Defined(tune, pattern, track))
            << "tune " << tune << " pattern " << pattern << " track " << track;
}

TEST(TuneTexts, OtherTuneNumbersPlayTheDefault) {
  for (int tune : {-5, -1, 4, 5, 99})
    for (int track = 0; track < 5; ++track) EXPECT_STREQ(QxTuneText(tune, 0, track), QxTuneText(0, 0, track));
}

TEST(TuneTexts, TuneTwoHandsLinesToOtherTracks) {
  EXPECT_STREQ(QxTuneText(2, 2, 2), QxTuneText(2, 0, 3));
  EXPECT_STREQ(QxTuneText(2, 2, 3), QxTuneText(2, 1, 4));
  EXPECT_STREQ(QxTuneText(2, 2, 4), QxTuneText(2, 0, 2));
  EXPECT_STREQ(QxTuneText(2, 3, 2), QxTuneText(2, 1, 4));
  // Those four are the only repeats among the 35 texts.
  std::set<std::string> distinct;
  std::vector<Text> all = AllTexts();
  for (const Text& t : all) distinct.insert(t.text);
  EXPECT_EQ(all.size(), 35u);
  EXPECT_EQ(distinct.size(), 31u);
}

TEST(TuneTexts, AreSixtyFourRowsOfCellCharacters) {
  for (const Text& t : AllTexts()) {
    ASSERT_EQ(std::string(t.text).size(), size_t(kLength)) << Where(t);
    for (int i = 0; i < kLength; ++i) {
      char c = t.text[i];
      EXPECT_TRUE(c >= 'A' && c <= '`') << Where(t, i / kCells) << " character " << int(c);
      if (i % kCells >= 4) {
        EXPECT_EQ(c, 'A') << Where(t, i / kCells) << ": spare columns stay empty";
      }
    }
  }
}

TEST(TuneTexts, PatternStepsOnlyOpenTheMelodicLinesOfTunesOneAndThree) {
  for (const Text& t : AllTexts())
    for (int row = 0; row < kRows; ++row) {
      Cell c = CellAt(t.text, row);
      bool stepped = (t.tune == 1 || t.tune == 3) && t.track >= 2 && row == 0;
      if (stepped) {
        EXPECT_EQ(c.command, 27) << Where(t, row);
        EXPECT_EQ(c.parameter, t.pattern == 0 ? 1 : 2) << Where(t, row);
      } else {
        EXPECT_EQ(c.command, 0) << Where(t, row);
        EXPECT_EQ(c.parameter, 0) << Where(t, row);
      }
    }
}

TEST(TuneTexts, NotesAndVolumesStayInTheirSets) {
  const std::set<int> drums = {0, 13, 15, 17};
  const std::set<int> volumes = {0, 5, 6, 8, 13, 20, 30, 31};
  for (const Text& t : AllTexts())
    for (int row = 0; row < kRows; ++row) {
      Cell c = CellAt(t.text, row);
      if (t.track < 2) {
        EXPECT_TRUE(drums.count(c.note)) << Where(t, row) << " drum note " << c.note;
      } else {
        EXPECT_TRUE(c.note >= 0 && c.note <= 28) << Where(t, row) << " note " << c.note;
      }
      EXPECT_TRUE(volumes.count(c.volume)) << Where(t, row) << " volume " << c.volume;
    }
}

// ---- musical sanity ---------------------------------------------------------

struct Key {
  std::set<int> scale, chord;  // pitch classes above C
};

// The scale each tune is written in and its home chord.
const Key kKeys[4] = {
    {{0, 2, 4, 5, 7, 9, 11}, {0, 4, 7}},   // C major
    {{0, 2, 3, 5, 7, 8, 10}, {0, 3, 7}},   // C minor
    {{0, 3, 5, 7, 10}, {0, 3, 7}},         // C minor pentatonic
    {{0, 2, 4, 6, 7, 9, 11}, {0, 4, 7}},   // C lydian
};

int PitchClass(int note) { return (note - 1) % 12; }  // note 13 is C

TEST(TuneMusic, EveryNoteCarriesItsOwnVolume) {
  // A note without a volume would sound at whatever level the last fade
  // left on its track, often nothing.
  for (const Text& t : AllTexts())
    for (int row = 0; row < kRows; ++row) {
      Cell c = CellAt(t.text, row);
      if (c.note) {
        EXPECT_NE(c.volume, 0) << Where(t, row);
      }
    }
}

TEST(TuneMusic, MelodicNotesStayInTheTunesScale) {
  for (const Text& t : AllTexts()) {
    if (t.track < 2) continue;
    int notes = 0;
    for (int row = 0; row < kRows; ++row) {
      Cell c = CellAt(t.text, row);
      if (!c.note) continue;
      ++notes;
      EXPECT_TRUE(kKeys[t.tune].scale.count(PitchClass(c.note))) << Where(t, row) << " note " << c.note;
    }
    EXPECT_GE(notes, 8) << Where(t) << ": a line that can play alone needs some notes";
  }
}

// The level the note player leaves on a melodic track after each row of a
// line played over and over (read on its second time round): a volume sets
// the level and restarts the fade counter at 1.5, the counter drops by 0.1
// each row, and below 1 it scales the level down.
std::vector<float> LevelsAfterRows(const char* text) {
  std::vector<float> after(kRows);
  float fade = 0, level = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (int row = 0; row < kRows; ++row) {
      Cell c = CellAt(text, row);
      float v = (c.volume - 1) / 29.0f;
      if (v > 1) v = 0, fade = 0;
      if (c.volume > 0) fade = 1.5f, level = v;
      fade -= 0.1f;
      if (fade < 0) fade = 0;
      if (fade < 1) level *= fade;
      if (c.note > 0) fade = 1.5f;
      after[row] = level;
    }
  return after;
}

// The note sounding on a melodic track after each row (0 for none), as a
// semitone count from the bass sample's lowest note: the accompaniment
// plays an octave above the bass and the lead two.
std::vector<int> SoundingPitches(const char* text, int track) {
  std::vector<float> level = LevelsAfterRows(text);
  std::vector<int> pitch(kRows, 0);
  int note = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (int row = 0; row < kRows; ++row) {
      if (CellAt(text, row).note) note = CellAt(text, row).note;
      pitch[row] = level[row] > 0 && note ? note + 12 * (4 - track) : 0;
    }
  return pitch;
}

TEST(TuneMusic, PartsPlayedTogetherNeverRubASemitoneApart) {
  // Tunes 1 and 3 play all three melodic tracks in pattern 0 and then in
  // pattern 1; tune 2 lets each track pick any of its four patterns; the
  // default has one. A minor second or ninth between two sounding notes
  // is the one clash that no chord of these tunes holds.
  for (int tune = 0; tune < 4; ++tune) {
    int patterns = tune == 2 ? 4 : tune == 0 ? 1 : 2;
    for (int combo = 0; combo < patterns * patterns * patterns; ++combo) {
      int use[5] = {0, 0, combo % patterns, combo / patterns % patterns, combo / patterns / patterns};
      if (tune != 2 && (use[3] != use[2] || use[4] != use[2])) continue;
      std::vector<int> pitch[5];
      for (int x = 2; x < 5; ++x) pitch[x] = SoundingPitches(QxTuneText(tune, use[x], x), x);
      for (int a = 2; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
          for (int row = 0; row < kRows; ++row) {
            int pa = pitch[a][row], pb = pitch[b][row];
            if (pa && pb) {
              EXPECT_NE(std::abs(pa - pb) % 12, 1)
                  << "tune " << tune << " row " << row << ": track " << a << " pattern " << use[a] << " against track "
                  << b << " pattern " << use[b];
            }
          }
    }
  }
}

TEST(TuneMusic, EveryNoteSoundsAt41HertzOrAboveUnderEveryChord) {
  // The chord "z" plays everything an octave down. Below about 41 Hz small
  // speakers and earbuds play nothing, and the bass would vanish.
  const double ownC[5] = {0, 0, 523.2511306011972, 261.6255653005986, 130.8127826502993};
  for (const Text& t : AllTexts()) {
    if (t.track < 2) continue;
    for (int row = 0; row < kRows; ++row) {
      Cell c = CellAt(t.text, row);
      if (!c.note) continue;
      const double lowest = ownC[t.track] * std::pow(2.0, (c.note - 13) / 12.0) * 0.5;
      EXPECT_GE(lowest, 41.0) << Where(t, row) << " note " << c.note;
    }
  }
}

TEST(TuneMusic, KicksAndSnaresRingBeforeTheKitsNextHit) {
  // A drum hit stops the kit's sound before it; kicks and full snares get a
  // row of their own to ring out (their samples die within two rows).
  for (const Text& t : AllTexts()) {
    if (t.track >= 2) continue;
    for (int row = 0; row < kRows; ++row) {
      Cell c = CellAt(t.text, row);
      bool body = (c.note == 13 || c.note == 15) && c.volume >= 20;
      if (body) {
        EXPECT_EQ(CellAt(t.text, (row + 1) % kRows).note, 0) << Where(t, row);
      }
    }
  }
}

TEST(TuneMusic, BassBarsOpenOnTheHomeChord) {
  for (const Text& t : AllTexts()) {
    if (t.track != 4) continue;
    for (int row = 0; row < kRows; row += 16) {
      Cell c = CellAt(t.text, row);
      EXPECT_NE(c.note, 0) << Where(t, row);
      EXPECT_TRUE(kKeys[t.tune].chord.count(PitchClass(c.note))) << Where(t, row) << " note " << c.note;
    }
  }
}

TEST(TuneMusic, EveryOpeningLineStartsOnTheHomeChord) {
  // Every track plays pattern 0 for the first two cycles of a tune, and the
  // arranger may leave any melodic line alone with one kit there: each has
  // to open the tune itself, with a note of the home chord on its first row.
  for (const Text& t : AllTexts()) {
    if (t.track < 2 || t.pattern != 0) continue;
    Cell c = CellAt(t.text, 0);
    EXPECT_NE(c.note, 0) << Where(t, 0);
    EXPECT_TRUE(kKeys[t.tune].chord.count(PitchClass(c.note))) << Where(t, 0) << " note " << c.note;
  }
}

TEST(TuneMusic, DrumBarsOpenWithAHit) {
  for (const Text& t : AllTexts()) {
    if (t.track >= 2) continue;
    for (int row = 0; row < kRows; row += 16) EXPECT_NE(CellAt(t.text, row).note, 0) << Where(t, row);
  }
}

// ---- the notation -----------------------------------------------------------

TEST(TuneNotation, WritesCellsAsTheTrackerReadsThem) {
  std::string rows = "C1:30 ~ - . Bb0 D#2 C0 G1";
  for (int i = 8; i < kRows; ++i) rows += " .";
  std::string text = QxMelodyText(rows.c_str(), 13, QxStep::Forward);
  ASSERT_EQ(text.size(), size_t(kLength));
  EXPECT_EQ(text.substr(0, 64),
            "N_\\BAAAA"   // note 13, volume 30, step forward
            "A_AAAAAA"    // hold at the note's volume
            "A`AAAAAA"    // cut
            "AAAAAAAA"    // nothing
            "LNAAAAAA"    // note 11 at the line's volume
            "]NAAAAAA"    // note 28
            "BNAAAAAA"    // note 1
            "UNAAAAAA");  // note 20
  EXPECT_EQ(QxDrumText("KsxS.").substr(0, 40), "N_AAAAAAPUAAAAAARFAAAAAAP_AAAAAAAAAAAAAA");
}

TEST(TuneNotation, LetsANoteRingUntilTheNext) {
  // The audio device fades out the sound a new note replaces: a note that
  // still rings is not cut before the next, which would break the line.
  std::string rows = "C1 . . . E1 . . . . . . . . . . . . . . . . G1 . -";
  for (int i = 24; i < kRows; ++i) rows += " .";
  std::string text = QxMelodyText(rows.c_str(), 20);
  ASSERT_EQ(text.size(), size_t(kLength));
  for (int row = 0; row < kRows; ++row) {
    const int volume = text[row * kCells + 1] - 'A';
    EXPECT_EQ(volume, row == 0 || row == 4 || row == 21 ? 20 : row == 23 ? 31 : 0) << "row " << row;
  }
}

TEST(TuneNotation, SlipsShowAsTextsTheCheckerRejects) {
  std::string rows;
  for (int i = 0; i < kRows; ++i) rows += " C1";
  EXPECT_EQ(QxMelodyText(rows.c_str(), 20).size(), size_t(kLength));
  EXPECT_EQ(QxMelodyText((rows + " C1").c_str(), 20).size(), size_t(kLength + kCells));
  for (const char* slip : {"H1", "C", "C9", "C1:0", "C1:40", "Cx1"}) {
    std::string bad = QxMelodyText(slip, 20);
    EXPECT_EQ(bad, std::string(kCells, '?')) << slip;
  }
  EXPECT_EQ(QxDrumText("Z"), std::string(kCells, '?'));
}

}  // namespace
