// Particles: 200 slots of sparks in virtual units (key bursts, landing dust,
// the open door's glitter) that fly, fall and fade over 100 frames. A burst
// takes what free slots there are; the rest of it is simply not started.
#include "game/gameplay/frame_steps.h"
#include "game/myapp.h"
#include "modules/marmox/random.h"

namespace {

constexpr int kSlots = 200;  // slots 1..200; slot 0 is never used
constexpr int kSlotFloats = 10;
constexpr int kInk = 0, kX = 1, kY = 2, kSpeedX = 3, kSpeedY = 4, kLife = 6;
constexpr float kFade = 0.01f;
constexpr float kParticleGravity = 0.1f;
constexpr float kBurstSpeed = 3;

}  // namespace

int c_MyApp::p_Poof(float fx, float fy, int fi, int fm) {
  for (int burst = 0; burst < fm; ++burst) {
    int free_slot = 0;
    for (int slot = 1; slot <= kSlots; ++slot) {
      if (Part[slot * kSlotFloats + kInk] == 0) free_slot = slot;
    }
    if (free_slot == 0) continue;
    const int base = free_slot * kSlotFloats;
    Part[base + kInk] = fi;
    Part[base + kX] = fx;
    Part[base + kY] = fy;
    Part[base + kSpeedX] = bb_random_Rnd2(-kBurstSpeed, kBurstSpeed);
    Part[base + kSpeedY] = bb_random_Rnd2(-kBurstSpeed, kBurstSpeed);
    Part[base + kLife] = 1.0f;
  }
  return 0;
}

namespace gameplay {

void StepParticles(c_MyApp& app) {
  for (int slot = 1; slot <= kSlots; ++slot) {
    const int base = slot * kSlotFloats;
    if (app.Part[base + kInk] <= 0) continue;
    app.p_Ink(static_cast<int>(app.Part[base + kInk]), app.Part[base + kLife], 0);
    app.Part[base + kLife] -= kFade;
    app.Part[base + kX] += app.Part[base + kSpeedX];
    app.Part[base + kY] += app.Part[base + kSpeedY];
    app.Part[base + kSpeedY] += kParticleGravity;
    app.p_Rect(app.Part[base + kX] - 1, app.Part[base + kY] - 1, 3, 3);
    if (app.Part[base + kLife] < 0) app.Part[base + kInk] = 0;
  }
}

}  // namespace gameplay
