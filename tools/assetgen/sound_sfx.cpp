// The game's sound effects: short synthesised blips and sweeps at 22050 Hz.
// Each starts and ends at silence (short fades), so none clicks.
#include <cmath>

#include "sounds.h"
#include "synth.h"

namespace {

constexpr int kRate = 22050;

Sound finish(const char* name, Samples s, float dbfs = -4.0f) {
  fadeEdges(s, kRate, 0.002f, 0.01f);
  normalisePeak(s, dbfs);
  return {name, kRate, std::move(s)};
}

// Two bright notes, the second a fifth up: a key picked up.
Sound keyCollected() {
  Samples s = blank(0.32f, kRate);
  auto note = [&](float at, double f) {
    addSweep(s, kRate, at, 0.32f - at, [f](double) { return f; }, squareShape, percussive(0.003f, 0.06f));
    addSweep(s, kRate, at, 0.32f - at, [f](double) { return 2 * f; }, sineShape, percussive(0.003f, 0.05f));
  };
  note(0.0f, 1046.5);
  note(0.07f, 1568.0);
  filter(s, kRate, FilterKind::LowPass, 6000, 0.7f);
  return finish("sfx/001.wav", s);
}

// A falling, buzzing sweep with a puff of noise.
Sound death() {
  Samples s = blank(0.7f, kRate);
  addSweep(s, kRate, 0, 0.7f, [](double t) { return 620 * std::exp(-t * 3.2); }, squareShape, linearFall(0.7f));
  addSweep(s, kRate, 0, 0.7f, [](double t) { return 20 + 12 * std::sin(t * 60); }, sineShape,
           [](double t) { return float(0.3 * std::max(0.0, 1 - t / 0.7)); });
  Rng rng(2002);
  addNoise(s, rng, 0, 0.25f, kRate, percussive(0.002f, 0.07f));
  filter(s, kRate, FilterKind::LowPass, 3000, 0.8f);
  return finish("sfx/002.wav", s);
}

// A tick short enough to repeat every update of the air tally.
Sound tick() {
  Samples s = blank(0.03f, kRate);
  addSweep(s, kRate, 0, 0.03f, [](double) { return 1400.0; }, triangleShape, percussive(0.001f, 0.006f));
  return finish("sfx/003.wav", s, -6.0f);
}

// A quick rising sweep.
Sound jump() {
  Samples s = blank(0.17f, kRate);
  addSweep(s, kRate, 0, 0.17f, [](double t) { return 300 + 3600 * t; }, squareShape,
           [](double t) { return float(std::min(1.0, t / 0.01) * std::max(0.0, 1 - t / 0.17)); });
  filter(s, kRate, FilterKind::LowPass, 2500, 0.7f);
  return finish("sfx/004.wav", s, -6.0f);
}

// A soft low thump.
Sound landing() {
  Samples s = blank(0.12f, kRate);
  addSweep(s, kRate, 0, 0.12f, [](double t) { return 150 - 500 * t; }, sineShape, percussive(0.002f, 0.035f));
  Rng rng(5005);
  addNoise(s, rng, 0, 0.05f, kRate, percussive(0.001f, 0.01f));
  filter(s, kRate, FilterKind::LowPass, 900, 0.7f);
  return finish("sfx/005.wav", s, -5.0f);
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
