// Melodic instrument samples for the music: three leads at C5, three
// accompaniments at C4 and four basses at C3, because the music plays note
// 13 at a sample's own rate and treats that note as a C. Each is a sum of
// harmonics of exactly the note's frequency, so the pitch is exact, with
// higher harmonics dying faster (a natural decay) and none above about
// 5 kHz, since the music plays samples at up to four times their rate.
//
// Every note rises over 5 ms along half a cosine: a faster or a cornered
// rise clicks at each note start, and a slower one, stretched further by the
// low notes, would put the note audibly behind the beat.
// The basses carry strong 2nd to 6th harmonics, which small speakers play
// when they drop the fundamental. The seed of a tune picks one sample
// of each kind, so the samples of a kind are made equally loud over the time
// a note rings; the tunes' volumes then set the balance of the parts.
#include <cmath>
#include <string>

#include "sounds.h"
#include "synth.h"

namespace {

constexpr int kRate = 44100;
constexpr float kLength = 2.5f;
constexpr double kC3 = 130.8127826502993;  // 440 Hz * 2^(-21/12)
constexpr float kHarmonicCeiling = 5200.0f;
constexpr float kRingTime = 0.4f;  // how long a note typically rings in the music
constexpr float kAttack = 0.005f;

struct Voice {
  const char* name;
  double freq;
  float loudness;  // dB rms over the ring time
  std::vector<Partial> partials;
};

const Voice kVoices[] = {
    {"lead1", kC3 * 4, -10.8f, {{1, 1.0f, 1.1f}, {2, 0.12f, 0.5f}, {3, 0.3f, 0.45f}, {5, 0.15f, 0.25f}, {7, 0.08f, 0.15f}}},
    {"lead2", kC3 * 4, -10.8f, {{1, 1.0f, 1.0f}, {2, 0.45f, 0.6f}, {3, 0.28f, 0.4f}, {4, 0.18f, 0.3f}, {5, 0.1f, 0.2f}, {6, 0.06f, 0.15f}}},
    {"lead3", kC3 * 4, -10.8f, {{1, 1.0f, 0.8f}, {2, 0.25f, 0.35f}, {3, 0.08f, 0.2f}, {4, 0.22f, 0.12f}}},
    {"accompany1", kC3 * 2, -10.8f, {{1, 1.0f, 1.3f}, {2, 0.4f, 0.6f}, {3, 0.18f, 0.35f}, {4, 0.1f, 0.2f}, {6, 0.05f, 0.1f}}},
    {"accompany2", kC3 * 2, -10.8f, {{1, 1.0f, 1.6f}, {2, 0.5f, 1.4f}, {3, 0.12f, 1.0f}, {4, 0.3f, 1.0f}, {8, 0.06f, 0.6f}}},
    {"accompany3", kC3 * 2, -10.8f, {{1, 1.0f, 1.2f}, {2, 0.5f, 0.6f}, {3, 0.33f, 0.4f}, {4, 0.25f, 0.3f}, {5, 0.2f, 0.24f}, {6, 0.16f, 0.2f}, {7, 0.12f, 0.17f}, {8, 0.1f, 0.15f}}},
    // Basses: a small speaker plays little below about 180 Hz, so the low
    // notes (55 Hz under the octave-down chord) must reach it through their
    // 2nd to 6th harmonics: the 2nd and 3rd a few dB under the fundamental,
    // the higher ones weaker, all dying away with it, so a note keeps its
    // weight up there all through; nothing above the 6th keeps the basses
    // warm. The 2nd, 4th and 6th harmonics start a quarter turn from the
    // other instruments' fundamentals, so that a line doubled an octave or
    // two up does not add up in phase with the bass; within that, each
    // bass's harmonics start where it peaks least for its level, which
    // leaves the mix headroom.
    {"bass1", kC3, -10.3f,
     {{1, 1.0f, 1.0f, 0}, {2, 0.8f, 0.9f, 0.75f}, {3, 0.6f, 0.8f, 0.0625f}, {4, 0.4f, 0.7f, 0.75f},
      {5, 0.25f, 0.6f, 0.75f}, {6, 0.15f, 0.5f, 0.75f}}},
    {"bass2", kC3, -10.3f,
     {{1, 1.0f, 0.9f, 0}, {2, 0.5f, 0.8f, 0.25f}, {3, 0.75f, 0.8f, 0}, {4, 0.3f, 0.6f, 0.75f},
      {5, 0.45f, 0.6f, 0}, {6, 0.15f, 0.5f, 0.25f}}},
    {"bass3", kC3, -10.3f,
     {{1, 1.0f, 0.9f, 0}, {2, 0.75f, 0.8f, 0.25f}, {3, 0.6f, 0.7f, 0.5f}, {4, 0.5f, 0.6f, 0.25f},
      {5, 0.4f, 0.5f, 0.5f}, {6, 0.3f, 0.45f, 0.25f}}},
    {"bass4", kC3, -10.3f,
     {{1, 1.0f, 0.8f, 0}, {2, 0.7f, 0.75f, 0.25f}, {3, 0.6f, 0.7f, 0.5f}, {4, 0.5f, 0.65f, 0.25f},
      {5, 0.35f, 0.6f, 0.5f}, {6, 0.25f, 0.55f, 0.25f}}},
};

}  // namespace

std::vector<Sound> makeInstruments() {
  std::vector<Sound> out;
  for (const Voice& v : kVoices) {
    Samples s = blank(kLength, kRate);
    std::vector<Partial> kept;
    for (const Partial& p : v.partials)
      if (v.freq * p.harmonic < kHarmonicCeiling) kept.push_back(p);
    addPartials(s, kRate, v.freq, kept);
    smoothRise(s, kRate, kAttack);
    fadeEdges(s, kRate, 0, 0.25f);
    gainDb(s, v.loudness - loudnessDb(s, kRate, kRingTime));
    out.push_back({std::string("inst/") + v.name + ".wav", kRate, s});
  }
  return out;
}
