// The figures of any cycle a tune can play, without rendering each one.
// OpenAL Soft mixes the tracks by adding them, so a cycle's sound is the sum
// of its tracks' sounds alone. Each track of a tune is rendered alone once
// for every sample it may use, every pattern it plays and every chord letter
// (its "stems"), and a cycle's energy, window by window, comes from the
// products of the stems it sums: exact but for the tails a cycle inherits
// from a different cycle before it and the last eight rows in which a track
// the next arrangement unmutes may come in early.
#pragma once

#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/tracker/music_figures.h"
#include "tests/tracker/tune_playback.h"

namespace music {

class TuneStems {
 public:
  // Renders every stem of tune `tune`.
  TuneStems(LoopbackAudio& loopback, int tune);

  // The figures of a cycle that plays `cycle` with these samples.
  CycleFigures Figures(const CyclePlayed& cycle, const int variants[kTracks]) const;

  // How many patterns a track plays, and the quietest and loudest cycle of
  // one of them alone (over every sample and chord), in dBFS rms.
  int Patterns(int track) const;
  std::pair<double, double> Alone(int track, int pattern) const;

 private:
  struct Stem {
    int track, variant, pattern;
    char chord;  // 0 on the drum tracks, which no chord moves
  };
  struct Products {
    std::vector<double> windows;  // left and right together, per 20 ms window
    double left = 0, right = 0;
    double lowBand = 0, lowBandSeen = 0;  // the band's energy, and all of it, through the band's windows
  };

  int Find(int track, int variant, int pattern, char chord) const;
  const int tune_;
  const Products& Of(int a, int b) const;

  std::vector<Stem> stems_;
  std::map<std::tuple<int, int, int, char>, int> index_;  // track, variant, pattern, chord -> stem
  std::map<std::pair<int, int>, Products> products_;      // stems a <= b of different tracks, or a = b
};

}  // namespace music
