// The game's sound effects: short synthesised blips and sweeps at 22050 Hz.
// Each starts and ends at silence (short fades), so none clicks.
//
// The four that gameplay plays over the music (key, death, jump, landing)
// must stand out from its loudest stretch, while the two together still
// leave headroom. So they hold their level for most of their length and
// fall only at the end, and are made from square-like waves: loud for their
// peak, which is what the headroom allows. Each is set by its rms over its
// own length, and none leans on sound below 180 Hz, which small speakers
// drop.
#include <algorithm>
#include <cmath>

#include "sounds.h"
#include "synth.h"

namespace {

constexpr int kRate = 22050;
constexpr float kEffectRmsDb = -9.3f;  // the gameplay effects' rms over their length

Sound finish(const char* name, Samples s, float dbfs = -4.0f) {
  fadeEdges(s, kRate, 0.002f, 0.01f);
  normalisePeak(s, dbfs);
  return {name, kRate, std::move(s)};
}

// For the effects heard over the music: `rmsDb` over the sound's length.
Sound finishLoud(const char* name, Samples s, float rmsDb) {
  fadeEdges(s, kRate, 0.002f, 0.01f);
  gainDb(s, rmsDb - loudnessDb(s, kRate, float(s.size()) / kRate));
  return {name, kRate, std::move(s)};
}

// Full level from `attack` seconds on, held until `hold`, then a straight
// fall to nothing at `end`.
std::function<float(double)> heldThenFalling(float attack, float hold, float end) {
  return [=](double t) {
    if (t < attack) return float(t / attack);
    if (t < hold) return 1.0f;
    return float(std::max(0.0, (end - t) / (end - hold)));
  };
}

// Two bright notes, the second a fifth up: a key picked up.
Sound keyCollected() {
  Samples s = blank(0.26f, kRate);
  auto note = [&](float at, float hold, float end, double f) {
    addSweep(s, kRate, at, end - at, [f](double) { return f; }, squareShape,
             heldThenFalling(0.003f, hold - at, end - at));
  };
  note(0.0f, 0.062f, 0.07f, 1046.5);
  note(0.07f, 0.19f, 0.26f, 1568.0);
  filter(s, kRate, FilterKind::LowPass, 4000, 0.7f);
  return finishLoud("sfx/001.wav", s, kEffectRmsDb);
}

// A falling, wobbling buzz with a puff of noise: the hero is lost.
Sound death() {
  Samples s = blank(0.6f, kRate);
  addSweep(s, kRate, 0, 0.6f, [](double t) { return 620 * std::exp(-t * 2.0) * (1 + 0.06 * std::sin(kTwoPi * 11 * t)); },
           squareShape, heldThenFalling(0.003f, 0.48f, 0.6f));
  Rng rng(2002);
  addNoise(s, rng, 0, 0.1f, kRate, [](double t) { return float(0.25 * std::exp(-t / 0.03)); });
  filter(s, kRate, FilterKind::LowPass, 3000, 0.8f);
  return finishLoud("sfx/002.wav", s, kEffectRmsDb);
}

// A tick short enough to repeat every update of the air tally.
Sound tick() {
  Samples s = blank(0.03f, kRate);
  addSweep(s, kRate, 0, 0.03f, [](double) { return 1400.0; }, triangleShape, percussive(0.001f, 0.006f));
  return finish("sfx/003.wav", s, -6.0f);
}

// A quick rising sweep.
Sound jump() {
  Samples s = blank(0.15f, kRate);
  addSweep(s, kRate, 0, 0.15f, [](double t) { return 300 + 4000 * t; }, squareShape, heldThenFalling(0.005f, 0.1f, 0.15f));
  filter(s, kRate, FilterKind::LowPass, 2500, 0.7f);
  return finishLoud("sfx/004.wav", s, kEffectRmsDb);
}

// A short thud: a falling low tone driven into soft clipping, whose
// overtones carry it on small speakers, and a tick of noise.
Sound landing() {
  Samples s = blank(0.09f, kRate);
  addSweep(s, kRate, 0, 0.09f, [](double t) { return 180 - 900 * t; }, sineShape, heldThenFalling(0.002f, 0.055f, 0.09f));
  for (float& v : s) v = std::tanh(3 * v);
  Rng rng(5005);
  addNoise(s, rng, 0, 0.02f, kRate, [](double t) { return 0.4f * percussive(0.001f, 0.005f)(t); });
  filter(s, kRate, FilterKind::LowPass, 1200, 0.7f);
  return finishLoud("sfx/005.wav", s, kEffectRmsDb);
}

// Loaded but never played: a gentle chime all the same.
Sound spare() {
  Samples s = blank(0.4f, kRate);
  addSweep(s, kRate, 0, 0.4f, [](double) { return 784.0; }, sineShape, percussive(0.005f, 0.12f));
  addSweep(s, kRate, 0, 0.4f, [](double) { return 1176.0; }, sineShape, percussive(0.005f, 0.08f));
  return finish("sfx/095.wav", s, -8.0f);
}

// Confirm: two quick rising notes.
Sound select() {
  Samples s = blank(0.2f, kRate);
  addSweep(s, kRate, 0, 0.09f, [](double) { return 660.0; }, triangleShape, percussive(0.002f, 0.04f));
  addSweep(s, kRate, 0.07f, 0.13f, [](double) { return 990.0; }, triangleShape, percussive(0.002f, 0.05f));
  return finish("sfx/098.wav", s);
}

// Move or cancel: one short soft blip.
Sound move() {
  Samples s = blank(0.08f, kRate);
  addSweep(s, kRate, 0, 0.08f, [](double t) { return 560 - 800 * t; }, triangleShape, percussive(0.002f, 0.025f));
  return finish("sfx/099.wav", s, -5.0f);
}

}  // namespace

std::vector<Sound> makeEffects() {
  return {keyCollected(), death(), tick(), jump(), landing(), spare(), select(), move()};
}
