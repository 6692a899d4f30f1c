// Figures a listener checks by ear, measured on rendered music (interleaved
// stereo at 44100 Hz): level and balance, near-silence, how much of the
// energy lies in the 20 to 45 Hz band that small speakers drop, onsets
// against the row grid, steps at row starts (clicks), tuning, and the attack
// of an instrument sample.
#pragma once

#include <complex>
#include <vector>

#include "tests/tracker/tune_playback.h"

namespace music {

constexpr int kWindow = kRate / 50;                   // 20 ms
constexpr double kNearSilentDb = -45;                 // a 20 ms window below this is near-silent
constexpr double kLowBandFrom = 20, kLowBandTo = 45;  // Hz

double Db(double ratio);  // 20 log10; -999 for 0

// What the music promises a listener: tunes_render prints its figures
// against these, and tunes_mix_test holds the starts players hear first to
// them.
namespace target {
constexpr double kNearSilentPercent = 8;    // under, over a tune
constexpr double kLowBandDb = -20;          // at most, in every cycle
constexpr double kAttackMs = 3;             // at least, every instrument sample
constexpr double kBassStepDb = 0;           // at most, at row starts against elsewhere
constexpr double kKitBalanceDb = 3;         // at most, kit B against kit A
constexpr double kBalanceBothKitsDb = 1.5;  // at most, left against right
constexpr double kBalanceOneKitDb = 4;      // at most, with one kit muted
constexpr double kQuietestCycleDbfs = -25;  // at least, rms
constexpr double kRiseDb = 6;               // at most, above the cycle before
constexpr double kPeakDbfs = -3;            // under, with every track on
constexpr double kEffectsOverMusicDb = 6;   // at least, effect peaks over the loudest cycle
constexpr double kCents = 2;                // at most, off the written pitch
constexpr double kOnsetMs = 10;             // at most, from the nearest row start
}  // namespace target

struct Level {
  double rms = 0, left = 0, right = 0;  // linear, rms over both channels and each
  float peak = 0;
  double Balance() const { return Db(left) - Db(right); }  // dB, left louder is positive
};
Level Measure(const std::vector<float>& frames, int from, int to);

// The share (0..1) of 20 ms windows in [from, to) whose rms is below -45 dBFS.
double NearSilentShare(const std::vector<float>& frames, int from, int to);
// The energy (sum of both channels' squares) of a 20 ms window at -45 dBFS.
double NearSilentWindowEnergy();

// Energy in the 20 to 45 Hz band against all of it, in dB, over [from, to),
// both measured through the same overlapping windows.
double LowBandShareDb(const std::vector<float>& frames, int from, int to);
// The 20 to 45 Hz part of [from, to): spectrum values of left and right,
// scaled so that the band's energy is the sum of their squared magnitudes;
// the values of a sum of sounds are the sums of theirs.
std::vector<std::complex<double>> LowBand(const std::vector<float>& frames, int from, int to);
// What each frame of a span of `span` frames weighs in those windows: the
// whole energy they see is the sum of weight times energy.
std::vector<double> LowBandWeights(int span);

// The figures of one cycle.
struct CycleFigures {
  double rms = 0;      // dBFS
  double balance = 0;  // left against right, dB
  double silent = 0;   // near-silent share of its 20 ms windows, %
  double lowBand = 0;  // 20 to 45 Hz against all, dB
};
CycleFigures MeasureCycle(const std::vector<float>& frames, int from, int to);

// Onsets, looked for above 1 kHz, where every instrument's start is sharp:
// where the energy of the next 20 ms is at least four times that of the
// 20 ms before (the strongest within 40 ms), placed at the first 2 ms there
// with four times the energy of the loudest 2 ms before them; each is
// measured from the nearest row start.
struct Onsets {
  int found = 0, onGrid = 0;  // on the grid: within 10 ms of a row start
  double worstMs = 0;         // the farthest of the others
};
Onsets FindOnsets(const Played& played);

// The largest second difference of the mono mix (what a step in the
// waveform shows in) just after row starts, where notes start and stop,
// against the largest anywhere else, which the instrument's own sound sets.
struct RowSteps {
  double db = 0;      // at row starts against elsewhere
  int worstRow = -1;  // the row (0..63) where the largest step at a row start is
};
RowSteps FindRowSteps(const Played& played);

// Each note's pitch 25 ms into it, once the note it replaced has faded
// out, against the written one.
struct Tuning {
  int measured = 0, unclear = 0;
  double worstCents = 0;
};
Tuning CheckTuning(const Played& played);

// How long a melodic sample, played alone, takes to rise to 90 % of its
// full level: its envelope against the envelope a whole number of periods
// (at least 30 ms) later, where every attack is over.
double AttackMs(const std::vector<float>& frames, double hertz);

}  // namespace music
