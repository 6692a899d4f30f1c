// The notation the built-in tunes are written in, and the builder that turns
// it into the tracker's pattern texts (64 rows of 8 cells, one character per
// cell: code 65 + value). The music is kept in this readable form so that a
// maintainer edits notes, not cell characters.
//
// Melodic lines: 64 tokens, one per row, separated by spaces.
//   C1 D#1 Bb0 ...  a note: name, optional # or b, then the octave relative
//                   to the sample: 1 is the sample's own octave (C1 is note
//                   13, the sample's own pitch), 0 the octave below, 2 the
//                   octave above (up to D#2, note 28)
//   E1:30           a note with its own volume instead of the line's
//   ~               hold: the last note's volume again, so it keeps ringing
//   -               cut: the sound stops
//   .               nothing new on this row
// A note rings until the next one on its line takes over (the audio device
// fades out the sound a new note replaces, so the change does not click),
// or until its level has died away; "-" stops it early on purpose.
// Drum lines: one character per row, spaces ignored (write a bar of 16 rows
// as one word): K kick, k soft kick, S snare, s soft snare, g ghost snare,
// H hat, h soft hat, x faint hat, . nothing.
//
// A token the builder does not know becomes a "?" cell, and a line with the
// wrong number of rows gives a text of the wrong length: the tune checker
// fails on either, so a slip in the notation cannot pass unnoticed.
#pragma once

#include <string>

// The pattern step a line carries in its first row (tracks that move between
// a tune's first and second pattern on alternate passes).
enum class QxStep { None, Forward, Back };

std::string QxMelodyText(const char* rows, int volume, QxStep step = QxStep::None);
std::string QxDrumText(const char* rows);
