// The four built-in tunes, written in the tune notation (tune_notation.h):
// one line of 16 rows per bar, four bars per pattern.
//
// How the tracker uses them shapes how they are written:
// - Rows play 12 a second. Tunes 0 and 2 count a beat every 4 rows, tunes 1
//   and 3 every 8 (half time).
// - Every pattern stays on the tune's home chord (C), because the arranger
//   moves all melodic tracks together by whole chords: the same pattern is
//   heard on C, on B flat (a tone down) and an octave down.
// - The arranger mutes any of lead, accompaniment and bass, and either drum
//   kit, so every line has to make sense on its own.
// - A melodic note rings fully for five rows and then dies away within ten;
//   "~" re-sounds its volume to hold it longer. A note rings until the next
//   one takes over, so lines are legato; the arranger may leave any line
//   alone with one drum kit, so none pauses for long. Every note carries its
//   volume, since a note without one would play at whatever the last fade
//   left.
// - Every part plays at volume 20 and ":30" accents the notes of a part
//   that would otherwise sound thinner than the others: the seed may leave
//   any part alone with one kit, and then it has to carry the music.
// - The two kits sit left and right, so they hit about as hard as each
//   other. Kit B kicks between kit A's kicks, and where their snares meet,
//   B's is the soft one: two full hits at once would add up to a peak.
// - Tracks play on three samples an octave apart (lead on C5,
//   accompaniment on C4, bass on C3); note 13 ("C1") is each one's own C.
// - The chord "z" moves everything an octave down, so no bass note goes
//   below A0 (110 Hz, 55 Hz under "z"): lower, small speakers lose the bass.
//
// The moods: tune 0 (the default) bright and bouncy in C major; tune 1 dark
// and slow in C minor; tune 2 a driving riff on the minor pentatonic; tune 3
// calm and dreamy in C lydian. The first game of the endless, story and
// survivor runs opens with tunes 3, 2 and 1.
#include "game/tracker/tunes.h"

#include <array>
#include <string>

#include "game/tracker/tune_notation.h"

namespace {

constexpr int kTunes = 4;
constexpr int kPatterns = 4;
constexpr int kTracks = 5;
constexpr int kDrumA = 0, kDrumB = 1, kLead = 2, kAccompany = 3, kBass = 4;

// Empty where the tune has no text.
struct Tune {
  std::string text[kPatterns][kTracks];
};

// Tune 0, the default: bright and bouncy, C major, a beat every 4 rows.
Tune Bright() {
  Tune t;
  t.text[0][kDrumA] = QxDrumText(
      "K.h.S.h.K.K.S.h."
      "K.h.S.h.K.h.S.h."
      "K.h.S.h.K.K.S.h."
      "K.h.S.hgK.K.S.S.");
  t.text[0][kDrumB] = QxDrumText(
      "H.K.s.K.H.H.s.HH"
      "H.K.s.K.H.H.s.HH"
      "H.K.s.K.H.H.s.HH"
      "H.K.s.K.H.H.S.gg");
  t.text[0][kLead] = QxMelodyText(
      "G1 .  .  .  E1 .  G1 .  C2:30 .  .  .  B1 .  G1 .  "
      "A1 .  .  .  G1 .  E1 .  G1 .  .  .  ~  .  .  .  "
      "G1 .  .  .  E1 .  G1 .  D2:30 .  .  .  C2 .  A1 .  "
      "G1 .  E1 .  D1 .  .  .  C1 .  .  .  E1 .  F1 .  ",
      20);
  t.text[0][kAccompany] = QxMelodyText(
      "C1 .  G1 .  E1 .  G1 .  C2 .  G1 .  E1 .  G1 .  "
      "C1 .  A1 .  E1 .  A1 .  C2 .  A1 .  E1 .  A1 .  "
      "C1 .  G1 .  E1 .  G1 .  C2 .  G1 .  E1 .  G1 .  "
      "C1 .  G1 .  E1 .  G1 .  D2 .  C2 .  B1 .  G1 .  ",
      20);
  t.text[0][kBass] = QxMelodyText(
      "C1 .  .  .  G1 .  .  .  C2 .  .  .  G1 .  C1 .  "
      "C1 .  .  .  E1 .  .  .  A0 .  .  .  G1 .  E1 .  "
      "C1 .  .  .  G1 .  .  .  C2 .  .  .  G1 .  C1 .  "
      "C1 .  .  .  E1 .  .  .  G1 .  .  .  A0 .  B0 .  ",
      20);
  return t;
}

// Tune 1: dark and slow, C minor, half time. Pattern 0 is the first half of
// each arrangement and pattern 1 the answer in its second pass: the lines
// step forward and back in their first row.
Tune Dark() {
  Tune t;
  t.text[0][kDrumA] = QxDrumText(
      "K...h...S...h..."
      "K...h.K.S...h..."
      "K...h...S...h..."
      "K...h.K.S...S.s.");
  t.text[0][kDrumB] = QxDrumText(
      "H...K.H.s.H.K.H."
      "H...K.H.s.H.K.H."
      "H...K.H.s.H.K.H."
      "H...K.H.s.H.K.hh");
  t.text[0][kLead] = QxMelodyText(
      "G1:30 . . . ~  .  .  .  Ab1 . G1 .  F1 .  Eb1 . "
      "D1 .  .  .  ~  .  .  .  Eb1 . .  .  C1 .  .  .  "
      "G1:30 . . . ~  .  .  .  Bb1 . Ab1 . G1 .  F1 .  "
      "G1 .  .  .  ~  .  .  .  ~  .  .  .  F1 .  Eb1 . ",
      20, QxStep::Forward);
  t.text[1][kLead] = QxMelodyText(
      "C2:30 . . . ~  .  .  .  Bb1 . C2 .  G1 .  .  .  "
      "F1 .  .  .  G1 .  F1 .  Eb1 . .  .  F1 .  G1 .  "
      "Eb2:30 . . . D2 . .  .  C2 .  .  .  Bb1 . G1 .  "
      "C2 .  .  .  ~  .  .  .  G1 .  .  .  Eb1 . F1 .  ",
      20, QxStep::Back);
  t.text[0][kAccompany] = QxMelodyText(
      "C1 .  G0 .  Eb1 . G0 .  C1 .  G0 .  D1 .  G0 .  "
      "C1 .  G0 .  Eb1 . G0 .  C1 .  G0 .  D1 .  G0 .  "
      "C1 .  Ab0 . Eb1 . Ab0 . C1 .  Ab0 . D1 .  Ab0 . "
      "C1 .  G0 .  Eb1 . G0 .  C1 .  G0 .  Bb0 . G0 .  ",
      20, QxStep::Forward);
  t.text[1][kAccompany] = QxMelodyText(
      "Eb1 . G1 .  C2 .  G1 .  Eb1 . G1 .  D2 .  G1 .  "
      "Eb1 . G1 .  C2 .  G1 .  Eb1 . G1 .  D2 .  G1 .  "
      "Eb1 . Ab1 . C2 .  Ab1 . Eb1 . Ab1 . C2 .  Ab1 . "
      "Eb1 . G1 .  C2 .  G1 .  D1 .  G1 .  Bb1 . G1 .  ",
      20, QxStep::Back);
  t.text[0][kBass] = QxMelodyText(
      "C1 .  .  .  ~  .  .  .  .  .  C1 .  Bb0 . .  .  "
      "C1 .  .  .  ~  .  .  .  .  .  Eb1 . G1 .  .  .  "
      "C1 .  .  .  ~  .  .  .  .  .  C1 .  Ab1 . .  .  "
      "C1 .  .  .  ~  .  .  .  G1 .  .  .  Bb0 . C1 .  ",
      20, QxStep::Forward);
  t.text[1][kBass] = QxMelodyText(
      "C2 .  .  .  C1 .  .  .  C2 .  .  .  Bb1 . G1 .  "
      "C2 .  .  .  C1 .  .  .  Eb1 . .  .  F1 .  G1 .  "
      "C2 .  .  .  C1 .  .  .  C2 .  .  .  Bb1 . Ab1 . "
      "C2 .  .  .  ~  .  .  .  G1 .  .  .  Eb1 . G1 .  ",
      20, QxStep::Back);
  return t;
}

// Tune 2: a driving riff on the C minor pentatonic, a beat every 4 rows.
// The arranger picks each melodic track's pattern on its own, so every
// line fits with every other. Patterns 2 and 3 hand lines to other
// instruments: the lead plays the accompaniment's riff and stabs and the
// bass riff, the accompaniment the riff, and the bass the melody. Kit A
// fills with soft hits, as it plays on the left, alone at the start of a
// story game.
Tune Driving() {
  Tune t;
  t.text[0][kDrumA] = QxDrumText(
      "K.h.S.k.K.h.S.h."
      "K.h.S.h.K.k.S.k."
      "K.h.S.k.K.h.S.h."
      "K.h.S.k.K.s.S.s.");
  t.text[0][kDrumB] = QxDrumText(
      "H.K.s.HxH.K.s.Hx"
      "H.K.s.HxH.K.s.Hx"
      "H.K.s.HxH.K.s.Hx"
      "H.K.s.HxH.K.s.HH");
  t.text[0][kLead] = QxMelodyText(
      "C2:30 . .  Bb1 . .  G1 .  .  .  Bb1 . C2 .  .  .  "
      "Eb2:30 . . C2 . .  Bb1 . G1 .  .  .  F1 .  G1 .  "
      "C2 .  .  Bb1 . .  G1 .  .  .  F1 .  G1 .  Bb1 . "
      "G1 .  .  F1 .  .  Eb1 . C1 .  .  .  ~  .  .  .  ",
      20);
  t.text[1][kLead] = QxMelodyText(
      "G1 .  .  .  Bb1 . C2 .  .  .  Bb1 . G1 .  .  .  "
      "F1 .  G1 .  F1 .  Eb1 . C1 .  .  .  Eb1 . F1 .  "
      "G1 .  .  .  Bb1 . C2 .  Eb2 . .  .  C2 .  .  .  "
      "Bb1 . G1 .  F1 .  Eb1 . C1 .  .  .  Eb1 . F1 .  ",
      20);
  // The riff an octave up, with the stabs between its notes: the first
  // arrangement of a story game may leave this line alone with one kit.
  t.text[0][kAccompany] = QxMelodyText(
      "C1 .  G1:30 . C2 . Bb1 . C1 . G1:30 . Bb0 . C2 . "
      "C1 .  Eb1:30 . C2 . G1 . Eb1 . F1:30 . G1 . Bb1 . "
      "C1 .  G1:30 . C2 . Bb1 . C1 . G1:30 . Bb0 . C2 . "
      "C1 .  Eb1:30 . C2 . G1 . G1 . F1:30 . Eb1 . Bb0 . ",
      20);
  t.text[1][kAccompany] = QxMelodyText(
      "C1 .  Eb1 . G1 .  C1 .  Eb1 . G1 .  C1 .  Eb1 . "
      "G1 .  Bb1 . G1 .  Eb1 . C1 .  Eb1 . G1 .  C1 .  "
      "C1 .  Eb1 . G1 .  C1 .  Eb1 . G1 .  C1 .  Eb1 . "
      "F1 .  G1 .  Bb1 . G1 .  F1 .  Eb1 . C1 .  Eb1 . ",
      20);
  t.text[3][kAccompany] = QxMelodyText(
      "G1:30 . . . ~  .  .  .  F1 .  .  .  ~  .  .  .  "
      "Eb1 . .  .  ~  .  .  .  F1 .  .  .  G1 .  .  .  "
      "G1:30 . . . ~  .  .  .  Bb1 . .  .  ~  .  .  .  "
      "C2:30 . . . ~  .  .  .  ~  .  .  .  Bb1 . .  .  ",
      20);
  t.text[0][kBass] = QxMelodyText(
      "C1 .  C1:13 . C2 . C1:13 . C1 . C1:13 . Bb0 . C1 . "
      "C1 .  C1:13 . C2 . C1:13 . Eb1 . F1 . G1 .  Bb1 . "
      "C1 .  C1:13 . C2 . C1:13 . C1 . C1:13 . Bb0 . C1 . "
      "C1 .  C1:13 . C2 . C1:13 . G1 . F1 .  Eb1 . Bb0 . ",
      20);
  t.text[1][kBass] = QxMelodyText(
      "C1 .  .  C1 .  .  Eb1 . F1 .  .  G1 .  .  Bb1 . "
      "C2 .  .  Bb1 . .  G1 .  F1 .  .  Eb1 . .  F1 .  "
      "C1 .  .  C1 .  .  Eb1 . F1 .  .  G1 .  .  Bb1 . "
      "G1 .  .  F1 .  .  Eb1 . C1 .  .  .  Eb1 . Bb0 . ",
      20);
  t.text[3][kBass] = QxMelodyText(
      "C1:30 . . . ~  .  .  .  Bb0 . .  .  ~  .  .  .  "
      "C1 .  .  .  ~  .  .  .  Eb1 . .  .  F1 .  .  .  "
      "C1:30 . . . ~  .  .  .  Bb0 . .  .  ~  .  .  .  "
      "Eb1 . .  .  F1 .  .  .  G1 .  .  .  Bb0 . .  .  ",
      20);
  // Lines handed to other instruments.
  t.text[2][kLead] = t.text[0][kAccompany];
  t.text[2][kAccompany] = t.text[1][kBass];
  t.text[2][kBass] = t.text[0][kLead];
  t.text[3][kLead] = t.text[1][kBass];
  return t;
}

// Tune 3: calm and dreamy, C lydian, half time, with a hat that skips.
// Patterns 0 and 1 alternate like tune 1's.
Tune Dreamy() {
  Tune t;
  t.text[0][kDrumA] = QxDrumText(
      "K.......S......."
      "K.....k.S......."
      "K.......S......."
      "K.....k.S...s.g.");
  t.text[0][kDrumB] = QxDrumText(
      "H..xK..xH..xS..x"
      "H..xK..xH..xS..x"
      "H..xK..xH..xS..x"
      "H..xK..xH..xS.hh");
  t.text[0][kLead] = QxMelodyText(
      "E1:30 . . . ~  .  .  .  G1 .  .  .  B1 .  .  .  "
      "A1:30 . . . ~  .  .  .  F#1 . .  .  G1 .  .  .  "
      "E1:30 . . . ~  .  .  .  D1 .  .  .  E1 .  .  .  "
      "B0 .  .  .  ~  .  .  .  D1 .  .  .  ~  .  .  .  ",
      20, QxStep::Forward);
  t.text[1][kLead] = QxMelodyText(
      "G1:30 . . . ~  .  .  .  B1 .  .  .  D2 .  .  .  "
      "A1:30 . . . ~  .  .  .  B1 .  .  .  G1 .  .  .  "
      "F#1:30 . . . ~ .  .  .  G1 .  .  .  A1 .  .  .  "
      "E1 .  .  .  ~  .  .  .  D1 .  .  .  E1 .  .  .  ",
      20, QxStep::Back);
  t.text[0][kAccompany] = QxMelodyText(
      "C1 .  G1 .  B1 .  D2 .  B1 .  G1 .  C1 .  G1 .  "
      "B1 .  D2 .  B1 .  G1 .  C1 .  G1 .  B1 .  D2 .  "
      "B1 .  G1 .  C1 .  G1 .  B1 .  D2 .  B1 .  G1 .  "
      "C1 .  G1 .  B1 .  D2 .  B1 .  G1 .  C1 .  G1 .  ",
      20, QxStep::Forward);
  t.text[1][kAccompany] = QxMelodyText(
      "A0 .  E1 .  G1 .  B1 .  G1 .  E1 .  A0 .  E1 .  "
      "G1 .  B1 .  G1 .  E1 .  A0 .  E1 .  G1 .  B1 .  "
      "G1 .  E1 .  A0 .  E1 .  G1 .  B1 .  G1 .  E1 .  "
      "A0 .  E1 .  G1 .  B1 .  G1 .  E1 .  C1 .  G1 .  ",
      20, QxStep::Back);
  t.text[0][kBass] = QxMelodyText(
      "C1:30 . . . ~  .  .  .  G1 .  .  .  ~  .  .  .  "
      "C2 .  .  .  ~  .  .  .  G1 .  .  .  ~  .  .  .  "
      "C1:30 . . . ~  .  .  .  E1 .  .  .  ~  .  .  .  "
      "G1 .  .  .  ~  .  .  .  E1 .  .  .  D1 .  .  .  ",
      20, QxStep::Forward);
  t.text[1][kBass] = QxMelodyText(
      "C1:30 . . . ~  .  .  .  C1 .  .  .  ~  .  .  .  "
      "C1 .  .  .  ~  .  .  .  E1 .  .  .  G1 .  .  .  "
      "C1 .  .  .  ~  .  .  .  C1 .  .  .  ~  .  .  .  "
      "C1 .  .  .  ~  .  .  .  G1 .  .  .  E1 .  .  .  ",
      20, QxStep::Back);
  return t;
}

const std::array<Tune, kTunes>& Tunes() {
  static const std::array<Tune, kTunes> tunes = {Bright(), Dark(), Driving(), Dreamy()};
  return tunes;
}

}  // namespace

const char* QxTuneText(int tune, int pattern, int track) {
  if (tune < 1 || tune >= kTunes) tune = 0;
  if (pattern < 0 || pattern >= kPatterns || track < 0 || track >= kTracks) return nullptr;
  const std::string& text = Tunes()[tune].text[pattern][track];
  return text.empty() ? nullptr : text.c_str();
}
