// Building blocks for the synthesised sounds: oscillators with exact
// frequencies (phase kept in double precision, so the instruments sit on
// their pitch), noise from the generator's own random source, simple
// filters, envelopes, and the finishing steps every sound gets (short fades
// against clicks, peak normalisation).
#pragma once

#include <functional>
#include <vector>

#include "rng.h"

using Samples = std::vector<float>;

constexpr double kTwoPi = 6.283185307179586;

Samples blank(float seconds, int rate);

// Adds sum of harmonics amp[k] * sin(2 pi (k+1) f t) with each harmonic's
// own decay time (seconds, 0 = none), scaled by gain.
struct Partial {
  double harmonic;  // multiple of the fundamental
  float amp;
  float decay;         // e-folding time in seconds; 0 holds steady
  float phase = -1.0f;  // start in turns; below 0, a quarter turn on every second partial
};
void addPartials(Samples& s, int rate, double freq, const std::vector<Partial>& partials, float gain = 1.0f);

// An oscillator whose frequency follows a function of time in seconds;
// shape maps phase 0..1 to a value (sine, square, triangle ...).
void addSweep(Samples& s, int rate, float start, float length, const std::function<double(double)>& freq,
              const std::function<float(double)>& shape, const std::function<float(double)>& envelope);

float sineShape(double phase);
float squareShape(double phase);
float triangleShape(double phase);

void addNoise(Samples& s, Rng& rng, float start, float length, int rate,
              const std::function<float(double)>& envelope);

// Simple second-order filters (audio cookbook forms).
enum class FilterKind { LowPass, HighPass, BandPass };
void filter(Samples& s, int rate, FilterKind kind, float cutoff, float q);

// Envelope helpers: time in seconds since the sound's start.
std::function<float(double)> percussive(float attack, float decay);  // linear rise, exponential fall
std::function<float(double)> linearFall(float length);

void fadeEdges(Samples& s, int rate, float inSeconds, float outSeconds);
// A rise along half a cosine: no corner where the sound starts or where the
// rise ends, which a straight fade has and which clicks in a smooth tone.
void smoothRise(Samples& s, int rate, float seconds);
void normalisePeak(Samples& s, float dbfs);
float peakDb(const Samples& s);
// The rms of the first `seconds` (silence past the sound's end), in dB: how
// loud a sound is over the time the music lets it ring.
float loudnessDb(const Samples& s, int rate, float seconds);
void gainDb(Samples& s, float db);
// Trims the tail once the sound stays below -60 dB of its peak.
void trimSilence(Samples& s, int rate, float minSeconds);
