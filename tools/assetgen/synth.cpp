// Synthesis primitives.
#include "synth.h"

#include <algorithm>
#include <cmath>

// Rounds to the nearest whole sample: 2.5 s at 44100 Hz gives exactly 110250 samples.
Samples blank(float seconds, int rate) { return Samples(size_t(seconds * rate + 0.5f), 0.0f); }

void addPartials(Samples& s, int rate, double freq, const std::vector<Partial>& partials, float gain) {
  for (size_t k = 0; k < partials.size(); ++k) {
    const Partial& p = partials[k];
    double f = freq * p.harmonic;
    // The limit is 0.45 of the rate, so at 22050 Hz any partial at 9922.5 Hz or above is left out.
    if (f >= rate * 0.45) continue;  // keep well below Nyquist
    // With no phase given, partials at odd indices (the second, fourth, ...) start a quarter turn
    // in, as a cosine, and the others start at zero.
    const double phase = p.phase >= 0 ? p.phase : k % 2 ? 0.25 : 0.0;  // in turns
    for (size_t i = 0; i < s.size(); ++i) {
      double t = double(i) / rate;
      // A decay of zero or less holds the partial at full amplitude for the whole buffer.
      float env = p.decay > 0 ? float(std::exp(-t / p.decay)) : 1.0f;
      // The phase is taken modulo one turn in double precision before the sine, so the argument
      // stays small and the pitch stays exact late in a long sample.
      s[i] += gain * p.amp * env * float(std::sin(kTwoPi * std::fmod(f * t + phase, 1.0)));
    }
  }
}

void addSweep(Samples& s, int rate, float start, float length, const std::function<double(double)>& freq,
              const std::function<float(double)>& shape, const std::function<float(double)>& envelope) {
  // Start and length are truncated to whole samples, and the loop stops at the buffer's end, so a
  // sweep that runs past it is cut off.
  size_t first = size_t(start * rate), count = size_t(length * rate);
  double phase = 0;
  for (size_t i = 0; i < count && first + i < s.size(); ++i) {
    double t = double(i) / rate;
    // Each sample uses the phase before it advances, so the first sample is shape(0). The phase
    // then grows by freq/rate, which keeps the wave continuous while the frequency changes.
    s[first + i] += shape(phase) * envelope(t);
    phase = std::fmod(phase + freq(t) / rate, 1.0);
  }
}

float sineShape(double phase) { return float(std::sin(kTwoPi * phase)); }
// The square swings only to ±0.7 rather than ±1.
float squareShape(double phase) { return phase < 0.5 ? 0.7f : -0.7f; }
// The triangle is -1 at phase 0, +1 at phase 0.5 and back to -1 at phase 1.
float triangleShape(double phase) { return float(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase); }

void addNoise(Samples& s, Rng& rng, float start, float length, int rate,
              const std::function<float(double)>& envelope) {
  size_t first = size_t(start * rate), count = size_t(length * rate);
  for (size_t i = 0; i < count && first + i < s.size(); ++i) s[first + i] += rng.bipolar() * envelope(double(i) / rate);
}

void filter(Samples& s, int rate, FilterKind kind, float cutoff, float q) {
  // These are biquad coefficients: w is the cutoff in radians per sample, and q sets alpha. Any
  // kind other than low-pass or high-pass gets the band-pass numerator.
  double w = kTwoPi * cutoff / rate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
  double b0, b1, b2;
  switch (kind) {
    case FilterKind::LowPass: b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2; break;
    case FilterKind::HighPass: b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2; break;
    default: b0 = alpha, b1 = 0, b2 = -alpha; break;
  }
  double a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (float& v : s) {
    // This is direct form I, divided through by a0, with the history starting at zero.
    double x = v, y = (b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    v = float(y);
  }
}

std::function<float(double)> percussive(float attack, float decay) {
  return [=](double t) {
    // The envelope rises linearly from 0 to 1 over the attack, then falls as exp(-(t - attack) /
    // decay).
    if (t < attack) return float(t / attack);
    return float(std::exp(-(t - attack) / decay));
  };
}

std::function<float(double)> linearFall(float length) {
  return [=](double t) { return float(std::max(0.0, 1.0 - t / length)); };
}

void fadeEdges(Samples& s, int rate, float inSeconds, float outSeconds) {
  // Both fade lengths are clamped to the buffer. At i = 0 each loop multiplies by zero, so the
  // first and last samples end up exactly zero.
  size_t in = std::min(s.size(), size_t(inSeconds * rate)), out = std::min(s.size(), size_t(outSeconds * rate));
  for (size_t i = 0; i < in; ++i) s[i] *= float(i) / float(in);
  for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= float(i) / float(out);
}

void smoothRise(Samples& s, int rate, float seconds) {
  const size_t n = std::min(s.size(), size_t(seconds * rate));
  // The factor is 0.5 - 0.5cos(pi i/n): 0 at the start, 0.5 halfway and close to 1 at the end. 5
  // ms at 44100 Hz gives n = 220.
  for (size_t i = 0; i < n; ++i) s[i] *= float(0.5 - 0.5 * std::cos(kTwoPi * 0.5 * double(i) / double(n)));
}

void normalisePeak(Samples& s, float dbfs) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  // A silent buffer is left as it is, with no division by zero.
  if (peak <= 0) return;
  // For example, -4 dBFS scales the peak to about 0.631.
  float gain = std::pow(10.0f, dbfs / 20.0f) / peak;
  for (float& v : s) v *= gain;
}

float peakDb(const Samples& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  // The peak is floored at 1e-9, so silence reads -180 dB.
  return 20 * std::log10(std::max(peak, 1e-9f));
}

float loudnessDb(const Samples& s, int rate, float seconds) {
  const size_t n = size_t(seconds * rate);
  double energy = 0;
  for (size_t i = 0; i < std::min(n, s.size()); ++i) energy += double(s[i]) * s[i];
  // The energy is divided by n even when the buffer is shorter, which counts the missing samples
  // as silence. A constant 0.5 over the whole window reads 10log10(0.25), about -6 dB.
  return float(10 * std::log10(std::max(energy / double(n), 1e-18)));
}

void gainDb(Samples& s, float db) {
  const float gain = std::pow(10.0f, db / 20.0f);
  for (float& v : s) v *= gain;
}

void trimSilence(Samples& s, int rate, float minSeconds) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  size_t end = s.size();
  while (end > size_t(minSeconds * rate) && std::fabs(s[end - 1]) < peak * 0.001f) --end;
  s.resize(end);
}
