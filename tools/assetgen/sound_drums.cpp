// Four drum kits of eight samples each (kick, snare, closed hat, open hat,
// low tom, high tom, crash, clap) at 44100 Hz. One recipe per drum, with a
// table of settings per kit giving each kit its character: a natural kit, a
// deep electronic one, a chip-style one and a crunchy lo-fi one. Everything
// but the two cymbals ends within 0.3 s, and kicks and snares within 0.16 s:
// the music strikes a kit's next drum as soon as two rows (0.167 s) after
// one, and each hit stops the kit's sound before it, which would cut a
// drum still ringing off with a click.
//
// Both drum tracks of a tune draw their kit from the four, and one plays on
// the left and the other on the right, so a kind of drum is equally loud in
// every kit (over its first 100 ms): the kit drawn does not tip the music to
// one side. Kicks stay above 45 Hz, where small speakers still play them.
#include <algorithm>
#include <cmath>
#include <string>

#include "sounds.h"
#include "synth.h"

namespace {

constexpr int kRate = 44100;
constexpr float kRingOut = 0.16f;   // kicks and snares are silent by then
constexpr float kRingFade = 0.06f;  // the fade that ends them
constexpr float kLoudnessTime = 0.1f;
constexpr float kCeilingDb = -2.5f;  // the loudest drum peaks here
constexpr int kKitCount = 4, kDrums = 8;

struct Kit {
  float kickHigh, kickLow, kickDrop, kickDecay;  // pitch sweep Hz, sweep time, decay
  float snareTone, snareNoiseCut, snareDecay;
  float hatCut, hatDecay, openDecay, crashDecay;
  float tomLow, tomHigh;
  bool metallic;   // cymbals from square clusters instead of plain noise
  int holdNoise;   // noise held for this many samples (chip-style grain)
  float crunch;    // drive into soft clipping, 0 = clean
  int bits;        // 0 = full resolution
};

const Kit kKits[kKitCount] = {
    // natural
    {120, 52, 0.05f, 0.09f, 185, 2200, 0.07f, 7000, 0.03f, 0.25f, 0.7f, 105, 165, false, 1, 0, 0},
    // deep electronic
    {95, 50, 0.12f, 0.16f, 230, 4000, 0.06f, 8500, 0.02f, 0.18f, 0.55f, 90, 150, true, 1, 0, 0},
    // chip
    {220, 50, 0.04f, 0.07f, 300, 3000, 0.05f, 9000, 0.025f, 0.12f, 0.45f, 130, 210, false, 6, 0, 5},
    // lo-fi crunch
    {140, 50, 0.06f, 0.10f, 160, 1800, 0.08f, 6000, 0.035f, 0.3f, 0.8f, 100, 150, true, 2, 3.0f, 8},
};

// Noise held for `hold` samples at a time: coarse grain for the chip kit.
void heldNoise(Samples& s, Rng& rng, int hold, float length, const std::function<float(double)>& env) {
  float v = 0;
  size_t n = std::min(s.size(), size_t(length * kRate));
  for (size_t i = 0; i < n; ++i) {
    if (i % size_t(hold) == 0) v = rng.bipolar();
    s[i] += v * env(double(i) / kRate);
  }
}

// Six square waves at unrelated pitches: the metallic ring of a cymbal.
void metalCluster(Samples& s, float length, const std::function<float(double)>& env) {
  const double freqs[6] = {3247, 4117, 4873, 5591, 6679, 7411};
  for (double f : freqs)
    addSweep(s, kRate, 0, length, [f](double) { return f; }, squareShape,
             [&env](double t) { return env(t) * 0.25f; });
}

void noise(Samples& s, const Kit& k, Rng& rng, float length, const std::function<float(double)>& env) {
  heldNoise(s, rng, k.holdNoise, length, env);
}

Samples kick(const Kit& k, Rng& rng) {
  Samples s = blank(0.28f, kRate);
  auto freq = [k](double t) { return k.kickLow + (k.kickHigh - k.kickLow) * std::exp(-t / k.kickDrop); };
  addSweep(s, kRate, 0, 0.28f, freq, k.holdNoise > 1 ? triangleShape : sineShape, percussive(0.001f, k.kickDecay));
  noise(s, k, rng, 0.01f, percussive(0.0005f, 0.002f));
  return s;
}

Samples snare(const Kit& k, Rng& rng) {
  Samples s = blank(0.26f, kRate);
  addSweep(s, kRate, 0, 0.26f, [k](double t) { return k.snareTone * (1 + 0.3 * std::exp(-t / 0.01)); }, sineShape,
           [k](double t) { return 0.6f * percussive(0.001f, k.snareDecay * 0.6f)(t); });
  Samples n = blank(0.26f, kRate);
  noise(n, k, rng, 0.26f, percussive(0.001f, k.snareDecay));
  filter(n, kRate, FilterKind::HighPass, k.snareNoiseCut * 0.5f, 0.7f);
  for (size_t i = 0; i < s.size(); ++i) s[i] += n[i];
  return s;
}

Samples hat(const Kit& k, Rng& rng, float length, float decay) {
  Samples s = blank(length, kRate);
  if (k.metallic) metalCluster(s, length, percussive(0.001f, decay));
  noise(s, k, rng, length, percussive(0.001f, decay));
  filter(s, kRate, FilterKind::HighPass, k.hatCut, 0.8f);
  return s;
}

Samples tom(const Kit& k, Rng& rng, float base) {
  Samples s = blank(0.29f, kRate);
  addSweep(s, kRate, 0, 0.29f, [base](double t) { return base * (1 + 0.5 * std::exp(-t / 0.03)); },
           k.holdNoise > 1 ? triangleShape : sineShape, percussive(0.001f, 0.08f));
  Samples n = blank(0.29f, kRate);
  noise(n, k, rng, 0.05f, percussive(0.001f, 0.01f));
  filter(n, kRate, FilterKind::BandPass, base * 6, 1.0f);
  for (size_t i = 0; i < s.size(); ++i) s[i] += 0.4f * n[i];
  return s;
}

Samples clap(const Kit& k, Rng& rng) {
  Samples s = blank(0.25f, kRate);
  // Three quick slaps and a short tail, like hands a few milliseconds apart.
  auto env = [](double t) {
    float bursts = 0;
    for (double at : {0.0, 0.011, 0.022})
      if (t >= at) bursts = std::max(bursts, float(std::exp(-(t - at) / 0.004)));
    float tail = t >= 0.03 ? float(0.6 * std::exp(-(t - 0.03) / 0.06)) : 0.0f;
    return std::max(bursts, tail);
  };
  noise(s, k, rng, 0.25f, env);
  filter(s, kRate, FilterKind::BandPass, 1300, 1.2f);
  return s;
}

// Shortens a drum to end within `seconds`, fading its tail.
void ringOutBy(Samples& s, float seconds) {
  s.resize(std::min(s.size(), size_t(seconds * kRate)));
  fadeEdges(s, kRate, 0, kRingFade);
}

// How loud a sound is around each sample: the largest magnitude within
// 12.5 ms either side (a period of the lowest drum tone), then averaged over
// the same span so that it changes smoothly.
Samples envelope(const Samples& s) {
  const long reach = long(0.0125f * kRate), n = long(s.size());
  Samples peak(s.size()), env(s.size());
  for (long i = 0; i < n; ++i)
    for (long j = std::max(0L, i - reach); j <= std::min(n - 1, i + reach); ++j) peak[i] = std::max(peak[i], std::fabs(s[j]));
  double sum = 0;
  for (long i = 0; i < std::min(n, reach); ++i) sum += peak[i];
  for (long i = 0; i < n; ++i) {
    if (i + reach < n) sum += peak[i + reach];
    if (i - reach - 1 >= 0) sum -= peak[i - reach - 1];
    env[i] = float(sum / double(std::min(n - 1, i + reach) - std::max(0L, i - reach) + 1));
  }
  return env;
}

// The kit's character applied last: drive, then fewer bits. The bits count
// against the sound's level where it is, so a drum keeps the same grain as
// it dies away; counted against full scale, a fading tail falls onto the
// last few levels and ends in steps as large as itself, which click.
void colour(Samples& s, const Kit& k) {
  if (k.crunch > 0)
    for (float& v : s) v = std::tanh(v * k.crunch);
  if (k.bits > 0) {
    const float steps = float(1 << (k.bits - 1));
    const Samples env = envelope(s);
    for (size_t i = 0; i < s.size(); ++i)
      if (env[i] > 0) s[i] = std::round(s[i] / env[i] * steps) / steps * env[i];
  }
}

}  // namespace

std::vector<Sound> makeDrumKits() {
  Samples drums[kKitCount][kDrums];
  for (int kit = 0; kit < kKitCount; ++kit) {
    const Kit& k = kKits[kit];
    Rng rng(uint32_t(7001 + kit * 101));
    Samples* d = drums[kit];
    d[0] = kick(k, rng);
    d[1] = snare(k, rng);
    d[2] = hat(k, rng, 0.12f, k.hatDecay);
    d[3] = hat(k, rng, 1.0f, k.openDecay);
    d[4] = tom(k, rng, k.tomLow);
    d[5] = tom(k, rng, k.tomHigh);
    d[6] = hat(k, rng, 2.0f, k.crashDecay);
    d[7] = clap(k, rng);
    // The fades come after the colour, so that they scale its steps down
    // with the sound.
    for (int n = 0; n < kDrums; ++n) {
      normalisePeak(d[n], -3.5f);
      colour(d[n], k);
    }
    ringOutBy(d[0], kRingOut);
    ringOutBy(d[1], kRingOut);
    for (int n = 0; n < kDrums; ++n) {
      trimSilence(d[n], kRate, 0.05f);
      fadeEdges(d[n], kRate, 0.0005f, 0.008f);
    }
  }
  // Each kind of drum as loud as the quietest kit can make it without
  // peaking above the ceiling.
  for (int n = 0; n < kDrums; ++n) {
    float level = 0;
    for (int kit = 0; kit < kKitCount; ++kit)
      level = std::min(level, loudnessDb(drums[kit][n], kRate, kLoudnessTime) + kCeilingDb - peakDb(drums[kit][n]));
    for (int kit = 0; kit < kKitCount; ++kit)
      gainDb(drums[kit][n], level - loudnessDb(drums[kit][n], kRate, kLoudnessTime));
  }
  std::vector<Sound> out;
  for (int kit = 0; kit < kKitCount; ++kit)
    for (int n = 0; n < kDrums; ++n)
      out.push_back({"inst/d" + std::to_string(kit + 1) + "-" + std::to_string(n + 1) + ".wav", kRate, drums[kit][n]});
  return out;
}
