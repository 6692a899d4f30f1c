// A tune played by the tracker as the game plays it, rendered through OpenAL
// Soft's loopback device with the game's own instrument samples: the sound,
// where each row began, and what each 64-row cycle played.
//
// The game starts a tune at each new game and each completed level: level L
// of game type t plays tune (L + 3t) mod 4 with seed L + 3717t, and the first
// game of a run starts from level 0.
#pragma once

#include <string>
#include <vector>

#include "tests/audio/loopback_audio.h"

namespace music {

constexpr int kRate = LoopbackAudio::kRate;
constexpr int kTunes = 4;
constexpr int kTracks = 5;
constexpr int kRowsPerCycle = 64;
constexpr int kUpdateFrames = kRate / 60;                        // the game updates 60 times a second
constexpr int kCycleFrames = kRowsPerCycle * 5 * kUpdateFrames;  // a row every five updates
extern const char* const kTrackNames[kTracks];                   // "drums A", "drums B", "lead", "accomp.", "bass"
extern const int kVariants[kTracks];  // samples to choose from: 4 kits, 3 leads, 3 accompaniments, 4 basses

struct GameTune {
  std::string name;
  int type, level;  // game type 1 endless, 2 story, 3 survivor
  int Tune() const { return (level + 3 * type) % 4; }
  int Seed() const { return level + 3717 * type; }
};

// What players hear first: the first game of each type, and story level 2.
std::vector<GameTune> FirstHeard();
// Levels first..last of every game type.
std::vector<GameTune> GameLevels(int first, int last);

// How the tune is heard: the tracks as the arranger mutes them, all five, or
// one alone; with the samples the seed draws, or others; on the arranger's
// chords and patterns, or held on one.
struct Listening {
  enum Tracks { Arranged, All, Solo } tracks = Arranged;
  int solo = 0;
  int variants[kTracks] = {};  // sample numbers used in place of the drawn ones; 0 keeps the draw
  char chord = 0;              // a chord letter held throughout; 0 follows the progression
  int pattern = -1;            // the pattern the solo track is held on; -1 follows the arranger

  static Listening Alone(int track) {
    Listening how;
    how.tracks = Solo;
    how.solo = track;
    return how;
  }
};

// One cycle: its chord letter and each track's pattern, '-' for a muted one.
struct CyclePlayed {
  char chord = 'q';
  std::string tracks;
  int from = 0, to = 0;  // frames
};

struct NotePlayed {
  int frame;
  double hertz;  // the written note on the sample's own C, moved by the chord
};

struct Played {
  std::vector<float> frames;  // interleaved left, right, from the first row on
  std::vector<int> rowStarts;
  std::vector<CyclePlayed> cycles;
  int variants[kTracks] = {};     // kit A, kit B, lead, accompaniment, bass sample numbers
  std::vector<NotePlayed> notes;  // the notes of a melodic track played alone

  int Frames() const { return int(frames.size() / 2); }
  std::string Samples() const;  // "kits 1 and 3, lead2, accompany1, bass4"
};

// Plays `cycles` cycles of tune `tune` started with `seed` at the game's
// speed. Needs the game's data folder beside the program.
Played Play(LoopbackAudio& loopback, int tune, int seed, int cycles, const Listening& how = {});

// The same as arranged, without making a sound: only the samples drawn and
// the cycles (their frames left 0).
Played Arrange(int tune, int seed, int cycles);

// The pitch of note 13 of a melodic track's sample: lead C5, accompaniment
// C4, bass C3.
double SampleC(int track);

// A bass sample (1..4) played whole at `hertz` (its C moved there): the
// lowest note the tunes play, A under the octave-down chord, is 55 Hz, and
// E under it 82 Hz.
constexpr double kLowestBassHz = 55.0, kLowBassEHz = 82.40688922821749;
std::vector<float> PlayBass(LoopbackAudio& loopback, int variant, double hertz);

// What a small speaker leaves of a bass sample (1..4): the level it loses at
// the two lowest notes, and how much of the sample at its own C lies above
// 1.5 kHz, where a warm bass has next to nothing. What carries the line on
// such a speaker is the 2nd to 6th harmonics: their levels against the
// fundamental over the first 0.4 s of the sample at its own C, about as
// long as a note rings in the music.
struct BassFigures {
  double lost55 = 0, lost82 = 0;  // dB
  double above1500 = 0;           // dB of all
  double harmonics[5] = {};       // dB, the 2nd to the 6th
};
BassFigures MeasureBass(LoopbackAudio& loopback, int variant);

// The kit samples that ring as a falling tone: every kit's kick, low tom and
// high tom, in that order.
std::vector<std::string> TonalDrumFiles();

// The effects gameplay plays over the music.
struct GameEffect {
  const char* file;
  const char* name;
};
std::vector<GameEffect> GameplayEffects();  // key, death, jump, landing

// A sound file of the data folder played once on a sound channel at volume
// 1, centred, at its own rate (or `rate` times it), as the game plays its
// effects: `seconds` of the mix.
std::vector<float> PlayFile(LoopbackAudio& loopback, const std::string& path, double seconds, double rate = 1);

bool WriteWav(const std::string& path, const std::vector<float>& frames);

}  // namespace music
