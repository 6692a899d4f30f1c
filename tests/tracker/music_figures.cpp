#include "tests/tracker/music_figures.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace music {

namespace {

using Spectrum = std::vector<std::complex<double>>;

constexpr int kOnsetWindow = kRate / 50;  // 20 ms

// In-place radix-2 transform; the size is a power of two. inverse = true
// gives the inverse without the 1/N. The butterflies multiply by hand:
// std::complex's own product checks for infinities at every step.
void Fft(Spectrum& a, bool inverse) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  double* d = reinterpret_cast<double*>(a.data());
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = 2 * M_PI / double(len) * (inverse ? 1 : -1);
    const double stepR = std::cos(angle), stepI = std::sin(angle);
    for (size_t i = 0; i < n; i += len) {
      double wr = 1, wi = 0;
      for (size_t k = 0; k < len / 2; ++k) {
        double* u = d + 2 * (i + k);
        double* v = d + 2 * (i + k + len / 2);
        const double vr = v[0] * wr - v[1] * wi, vi = v[0] * wi + v[1] * wr;
        v[0] = u[0] - vr, v[1] = u[1] - vi;
        u[0] += vr, u[1] += vi;
        const double next = wr * stepR - wi * stepI;
        wi = wr * stepI + wi * stepR, wr = next;
      }
    }
  }
}

size_t PowerOfTwoAtLeast(size_t n) {
  size_t size = 1;
  while (size < n) size <<= 1;
  return size;
}

double FrameEnergy(const std::vector<float>& frames, int i) {
  return double(frames[2 * i]) * frames[2 * i] + double(frames[2 * i + 1]) * frames[2 * i + 1];
}

}  // namespace

double Db(double ratio) { return ratio > 0 ? 20 * std::log10(ratio) : -999; }

Level Measure(const std::vector<float>& frames, int from, int to) {
  Level l;
  for (int i = from; i < to; ++i) {
    const float a = frames[2 * i], b = frames[2 * i + 1];
    l.peak = std::max({l.peak, std::fabs(a), std::fabs(b)});
    l.left += double(a) * a, l.right += double(b) * b;
  }
  const double n = std::max(1, to - from);
  l.rms = std::sqrt((l.left + l.right) / (2 * n));
  l.left = std::sqrt(l.left / n), l.right = std::sqrt(l.right / n);
  return l;
}

double NearSilentWindowEnergy() { return 2 * kWindow * std::pow(10.0, kNearSilentDb / 10); }

double NearSilentShare(const std::vector<float>& frames, int from, int to) {
  int windows = 0, silent = 0;
  for (int start = from; start + kWindow <= to; start += kWindow, ++windows) {
    double energy = 0;
    for (int i = start; i < start + kWindow; ++i) energy += FrameEnergy(frames, i);
    if (energy < NearSilentWindowEnergy()) ++silent;
  }
  return windows ? double(silent) / windows : 0;
}

namespace {

// The band is measured over quarters of the span overlapping by half, each
// tapered by a Hann window: over the whole span at once, the edges of the
// span and of every note would smear a bass note just above 45 Hz into the
// band.
struct Quarters {
  int length, hop, count;
  explicit Quarters(int span) : length(span / 4), hop(span / 8), count(7) {}
  double Window(int i) const { return std::pow(std::sin(M_PI * i / length), 2); }
};

}  // namespace

// Both channels in one transform: left as the real part, right as the
// imaginary. Bin k of left is (Z[k] + conj Z[N - k]) / 2, of right
// (Z[k] - conj Z[N - k]) / 2i; each holds half its frequency's energy, the
// other half being at N - k.
std::vector<std::complex<double>> LowBand(const std::vector<float>& frames, int from, int to) {
  const Quarters q(to - from);
  std::vector<std::complex<double>> band;
  for (int part = 0; part < q.count; ++part) {
    Spectrum s(PowerOfTwoAtLeast(size_t(q.length)));
    const int start = from + part * q.hop;
    for (int i = 0; i < q.length; ++i)
      s[i] = q.Window(i) * std::complex<double>(frames[2 * (start + i)], frames[2 * (start + i) + 1]);
    Fft(s, false);
    const size_t n = s.size();
    const double scale = std::sqrt(2.0 / double(n));
    const std::complex<double> i(0, 1);
    for (size_t k = 1; k < n / 2; ++k) {
      const double hertz = double(k) * kRate / double(n);
      if (hertz < kLowBandFrom || hertz > kLowBandTo) continue;
      const std::complex<double> z = s[k], mirror = std::conj(s[n - k]);
      band.push_back(scale * (z + mirror) / 2.0);
      band.push_back(scale * (z - mirror) / (2.0 * i));
    }
  }
  return band;
}

std::vector<double> LowBandWeights(int span) {
  const Quarters q(span);
  std::vector<double> w(span, 0.0);
  for (int part = 0; part < q.count; ++part)
    for (int i = 0; i < q.length; ++i) w[part * q.hop + i] += std::pow(q.Window(i), 2);
  return w;
}

double LowBandShareDb(const std::vector<float>& frames, int from, int to) {
  double band = 0, all = 0;
  for (const std::complex<double>& v : LowBand(frames, from, to)) band += std::norm(v);
  const std::vector<double> weights = LowBandWeights(to - from);
  for (int i = from; i < to; ++i) all += weights[i - from] * FrameEnergy(frames, i);
  return all > 0 ? 10 * std::log10(std::max(band / all, 1e-30)) : -999;
}

namespace {

// The mono mix of frames [0, to).
std::vector<double> Mono(const std::vector<float>& frames, int to) {
  std::vector<double> x(to);
  for (int i = 0; i < to; ++i) x[i] = double(frames[2 * i]) + frames[2 * i + 1];
  return x;
}

// One second-order high-pass section at hertz with quality q, in place.
void HighPassSection(std::vector<double>& x, double hertz, double q) {
  const double w = 2 * M_PI * hertz / kRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
  const double b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2, a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (double& v : x) {
    const double y = (b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
    x2 = x1, x1 = v, y2 = y1, y1 = y;
    v = y;
  }
}

// The mono mix of frames [0, to) through a fourth-order Butterworth
// high-pass: two second-order sections with the Butterworth Q values.
std::vector<double> ButterworthHighPass(const std::vector<float>& frames, int to, double hertz) {
  std::vector<double> x = Mono(frames, to);
  for (const double q : {0.5411961001461970, 1.3065629648763766}) HighPassSection(x, hertz, q);
  return x;
}

double MonoEnergy(const std::vector<float>& frames, int from, int to) {
  double e = 0;
  for (int i = from; i < to; ++i) e += std::pow(double(frames[2 * i]) + frames[2 * i + 1], 2);
  return e;
}

}  // namespace

double ShareAboveDb(const std::vector<float>& frames, int from, int to, double hertz) {
  const std::vector<double> high = ButterworthHighPass(frames, to, hertz);
  double kept = 0;
  for (int i = from; i < to; ++i) kept += high[i] * high[i];
  const double all = MonoEnergy(frames, from, to);
  return all > 0 ? 10 * std::log10(std::max(kept / all, 1e-30)) : -999;
}

std::vector<double> HarmonicLevelsDb(const std::vector<float>& frames, int from, int to, double hertz, int count) {
  const std::vector<double> mono = Mono(frames, to);
  const int n = to - from;
  std::vector<double> magnitude(count);
  for (int h = 1; h <= count; ++h) {
    std::complex<double> sum = 0;
    const double w = 2 * M_PI * hertz * h / kRate;
    for (int i = 0; i < n; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * i / n);
      sum += hann * mono[from + i] * std::polar(1.0, -w * i);
    }
    magnitude[h - 1] = std::abs(sum);
  }
  std::vector<double> levels(count);
  for (int h = 0; h < count; ++h) levels[h] = Db(magnitude[h] / magnitude[0]);
  return levels;
}

double SmallSpeakerLossDb(const std::vector<float>& frames, int from, int to) {
  return -ShareAboveDb(frames, from, to, kSmallSpeakerHz);
}

double TailStepDb(const std::vector<float>& frames) {
  constexpr int kSpan = kRate / 200;  // 5 ms
  const int n = int(frames.size() / 2);
  const std::vector<double> mono = Mono(frames, n);
  std::vector<double> sum(n + 1, 0.0);
  for (int i = 0; i < n; ++i) sum[i + 1] = sum[i] + mono[i] * mono[i];
  auto rms = [&](int from, int to) {
    from = std::max(0, from), to = std::min(n, to);
    return to > from ? std::sqrt((sum[to] - sum[from]) / (to - from)) : 0.0;
  };
  int end = n;  // the sound's last frame that is not silent
  while (end > 0 && mono[end - 1] == 0) --end;
  double loudest = 0;
  for (int i = 0; i + kSpan <= end; ++i) loudest = std::max(loudest, rms(i, i + kSpan));
  int tail = 0;
  for (int i = 0; i + kSpan <= end; ++i)
    if (rms(i, i + kSpan) >= 0.1 * loudest) tail = i + kSpan;
  double worst = 0;
  for (int i = std::max(1, tail); i <= std::min(end, n - 1); ++i) {
    const double level = rms(i - kSpan / 2, i + kSpan / 2);
    if (level > 0) worst = std::max(worst, std::fabs(mono[i] - mono[i - 1]) / level);
  }
  return Db(worst);
}

EffectOverMusic MeasureEffect(const std::vector<float>& effect, const std::vector<float>& music, int from, int to) {
  int end = int(effect.size() / 2);  // the effect's own length: to its last sound
  while (end > 0 && effect[2 * end - 1] == 0 && effect[2 * end - 2] == 0) --end;
  EffectOverMusic e;
  const Level alone = Measure(effect, 0, end);
  e.lengthMs = 1000.0 * end / kRate;
  e.rms = Db(alone.rms), e.peak = Db(alone.peak);
  e.overDb = e.rms - Db(Measure(music, from, to).rms);
  float together = 0;
  for (int at = from; at < to; at += kUpdateFrames)
    for (int i = 0; i < 2 * end && 2 * at + i < int(music.size()); ++i)
      together = std::max(together, std::fabs(music[2 * at + i] + effect[i]));
  e.together = Db(together);
  return e;
}

CycleFigures MeasureCycle(const std::vector<float>& frames, int from, int to) {
  const Level l = Measure(frames, from, to);
  return {Db(l.rms), l.Balance(), 100 * NearSilentShare(frames, from, to), LowBandShareDb(frames, from, to)};
}

namespace {

// The mono mix through a fourth-order high-pass at 1 kHz, where every
// instrument's start is sharp: below it, a low note's start is spread over
// its period (15 ms at 65 Hz), and the kicks' tails beat against the bass.
std::vector<double> HighPassedMono(const std::vector<float>& frames) {
  std::vector<double> x = Mono(frames, int(frames.size() / 2));
  for (int pass = 0; pass < 2; ++pass) HighPassSection(x, 1000.0, M_SQRT1_2);
  return x;
}

}  // namespace

Onsets FindOnsets(const Played& played) {
  constexpr int kHop = kRate / 1000;  // 1 ms
  constexpr int kBlock = 2 * kHop;
  const std::vector<double> x = HighPassedMono(played.frames);
  const int n = int(x.size());
  std::vector<double> sum(n + 1, 0.0);
  for (int i = 0; i < n; ++i) sum[i + 1] = sum[i] + x[i] * x[i] / 2;
  auto energy = [&](int from, int to) { return sum[to] - sum[from]; };
  const double floor = kOnsetWindow * 2 * 1e-5;  // -50 dBFS
  std::vector<double> ratio(n / kHop, 0.0);
  for (size_t h = 0; h < ratio.size(); ++h) {
    const int t = int(h) * kHop;
    if (t < kOnsetWindow || t + kOnsetWindow > n) continue;
    const double after = energy(t, t + kOnsetWindow), before = energy(t - kOnsetWindow, t);
    if (after > floor) ratio[h] = after / (before + floor * 0.1);
  }
  Onsets o;
  const std::vector<int>& rows = played.rowStarts;
  for (size_t h = 0; h < ratio.size(); ++h) {
    if (ratio[h] < 4) continue;
    bool strongest = true;
    for (size_t k = h > 40 ? h - 40 : 0; k < std::min(ratio.size(), h + 41) && strongest; ++k)
      if (ratio[k] > ratio[h] || (ratio[k] == ratio[h] && k < h)) strongest = false;
    if (!strongest) continue;
    // Over near-silence the ratio is large all through the window before a
    // sound, so the onset is the first 2 ms around here with four times the
    // energy of the loudest 2 ms in the 20 ms before them (the loudest, as
    // a note's overtones come as one pulse a period). No such 2 ms: no
    // onset, but energy moved between windows by such pulses.
    int frame = -1;
    for (int t = std::max(kOnsetWindow, int(h) * kHop - kOnsetWindow);
         t + kBlock <= std::min(n, int(h) * kHop + kOnsetWindow) && frame < 0; t += kHop) {
      double loudest = 0;
      for (int u = t - kOnsetWindow; u + kBlock <= t; u += kHop) loudest = std::max(loudest, energy(u, u + kBlock));
      if (energy(t, t + kBlock) > 4 * loudest) frame = t;
    }
    if (frame < 0) continue;
    ++o.found;
    auto it = std::lower_bound(rows.begin(), rows.end(), frame);
    double ms = 1e9;
    if (it != rows.end()) ms = (*it - frame) * 1000.0 / kRate;
    if (it != rows.begin()) ms = std::min(ms, (frame - *(it - 1)) * 1000.0 / kRate);
    if (ms <= 10)
      ++o.onGrid;
    else
      o.worstMs = std::max(o.worstMs, ms);
  }
  return o;
}

RowSteps FindRowSteps(const Played& played) {
  const std::vector<float>& f = played.frames;
  std::vector<int> nearRow(played.Frames(), 0);  // 1 + the row played there
  for (size_t row = 0; row < played.rowStarts.size(); ++row)
    for (int i = played.rowStarts[row] - 2; i <= played.rowStarts[row] + 64; ++i)
      if (i >= 0 && i < int(nearRow.size())) nearRow[i] = int(row % kRowsPerCycle) + 1;
  float atRows = 0, elsewhere = 0;
  RowSteps steps;
  for (size_t i = 2; i < nearRow.size(); ++i) {
    const float x = f[2 * i] + f[2 * i + 1], y = f[2 * i - 2] + f[2 * i - 1], z = f[2 * i - 4] + f[2 * i - 3];
    const float d = std::fabs(x - 2 * y + z);
    if (!nearRow[i]) {
      elsewhere = std::max(elsewhere, d);
    } else if (d > atRows) {
      atRows = d;
      steps.worstRow = nearRow[i] - 1;
    }
  }
  steps.db = Db(atRows) - Db(elsewhere);
  return steps;
}

namespace {

// The fundamental of the mono mix over [from, from + window), looked for
// within half an octave of the expected one (so an octave error shows as a
// note out of tune, not as a pitch found): the lag of the best normalised
// autocorrelation, refined by a parabola.
double Fundamental(const std::vector<float>& frames, int from, int window, double expected) {
  const int minLag = int(kRate / (expected * std::sqrt(2.0))), maxLag = int(kRate / (expected / std::sqrt(2.0))) + 1;
  if (from < 0 || size_t(from + window + maxLag + 1) > frames.size() / 2) return 0;
  auto x = [&](int i) { return double(frames[2 * i]) + frames[2 * i + 1]; };
  std::vector<double> r(maxLag + 2, 0.0);
  int best = minLag;
  for (int lag = minLag - 1; lag <= maxLag + 1; ++lag) {
    double xy = 0, xx = 0, yy = 0;
    for (int i = from; i < from + window; ++i)
      xy += x(i) * x(i + lag), xx += x(i) * x(i), yy += x(i + lag) * x(i + lag);
    r[lag] = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
    if (lag >= minLag && lag <= maxLag && r[lag] > r[best]) best = lag;
  }
  if (r[best] < 0.5 || best == minLag || best == maxLag) return 0;
  const double a = r[best - 1], b = r[best], c = r[best + 1], den = a - 2 * b + c;
  return kRate / (best + (den != 0 ? 0.5 * (a - c) / den : 0.0));
}

}  // namespace

Tuning CheckTuning(const Played& played) {
  Tuning t;
  for (const NotePlayed& n : played.notes) {
    const double f = Fundamental(played.frames, n.frame + kRate / 40, 2048, n.hertz);
    if (f <= 0) {
      ++t.unclear;
      continue;
    }
    ++t.measured;
    const double cents = 1200 * std::log2(f / n.hertz);
    if (std::fabs(cents) > std::fabs(t.worstCents)) t.worstCents = cents;
  }
  return t;
}

// The envelope is the magnitude of the analytic signal of the mono sound
// (made with the transform); a periodic tone's envelope repeats every
// period, so the ratio of the envelope to itself some periods later is the
// gain the attack has reached.
double AttackMs(const std::vector<float>& frames, double hertz) {
  const int length = kRate / 10;  // the first 100 ms, faded out over its last 10
  const int n = std::min(length, int(frames.size() / 2));
  int start = 0;  // the first sound
  while (start < n && frames[2 * start] == 0 && frames[2 * start + 1] == 0) ++start;
  Spectrum s(PowerOfTwoAtLeast(size_t(2 * length)));
  for (int i = start; i < n; ++i) {
    const double fade = std::min(1.0, double(n - i) / (kRate / 100));
    s[i - start] = (double(frames[2 * i]) + frames[2 * i + 1]) * fade;
  }
  Fft(s, false);
  const size_t size = s.size();
  for (size_t k = 1; k < size / 2; ++k) s[k] *= 2;
  for (size_t k = size / 2 + 1; k < size; ++k) s[k] = 0;
  Fft(s, true);
  const double period = kRate / hertz;
  const int later = int(std::lround(std::ceil(0.030 * kRate / period) * period));
  for (int i = 0; i + later < n - start - kRate / 100; ++i)
    if (std::abs(s[i]) >= 0.9 * std::abs(s[i + later])) return i * 1000.0 / kRate;
  return 1000.0 * n / kRate;
}

}  // namespace music
