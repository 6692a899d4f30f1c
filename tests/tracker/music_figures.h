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
constexpr double kEffectsOverMusicDb = 3;   // at least, an effect's rms over its length against the loudest cycle's
constexpr double kTogetherPeakDbfs = -1;    // under, the loudest cycle with an effect started on any update
constexpr double kBassLoss55Db = 10;        // at most, a bass note at 55 Hz through a small speaker
constexpr double kBassLoss82Db = 7;         // at most, the same at 82 Hz
constexpr double kBassAbove1500Db = -30;    // at most, a bass sample's energy above 1.5 kHz against all of it
constexpr double kTailStepDb = -10;         // at most, a tonal drum's steps in its tail against the level there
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

// What a small speaker (a laptop's) leaves of a sound: a fourth-order
// Butterworth high-pass at 180 Hz. The level the mono mix of [from, to)
// loses through it, in dB (positive: quieter); the filter runs from frame 0.
constexpr double kSmallSpeakerHz = 180;
double SmallSpeakerLossDb(const std::vector<float>& frames, int from, int to);
// The energy of [from, to) above `hertz` (the same kind of high-pass)
// against all of it, in dB.
double ShareAboveDb(const std::vector<float>& frames, int from, int to, double hertz);

// The level of each of the first `count` harmonics of `hertz` in the mono
// mix of [from, to), against the fundamental, in dB (entry 0 is the
// fundamental itself): a Hann-windowed Fourier sum at each harmonic's exact
// frequency, so a span of several periods keeps the harmonics apart.
std::vector<double> HarmonicLevelsDb(const std::vector<float>& frames, int from, int to, double hertz, int count);

// Clicks in a drum's tail: the largest step from one frame to the next
// (mono mix) once the sound has fallen 20 dB below its loudest 5 ms,
// against the rms of the 5 ms around the step, in dB. A smooth low tone
// steps by far less than its level (-40 dB at 50 Hz); a tail cut into a
// few levels steps by about its level.
double TailStepDb(const std::vector<float>& frames);

// A sound effect against a stretch of music, both as the game mixes them
// (the effect on its own channel at volume 1, centred; the music at the
// tracker's master volume): the effect's rms over its own length against
// the music's rms, and the peak of the two together with the effect
// started on every update of the stretch [from, to) (the music goes on
// under the effect's tail where `music` has more).
struct EffectOverMusic {
  double lengthMs = 0;
  double rms = 0, peak = 0;  // dBFS of the effect alone
  double overDb = 0;         // its rms over the music's
  double together = 0;       // dBFS, the worst start
};
EffectOverMusic MeasureEffect(const std::vector<float>& effect, const std::vector<float>& music, int from, int to);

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
