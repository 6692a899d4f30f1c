#include "modules/marmox/random.h"

#include <cfloat>
#include <cstdint>

// Every float expression below must round to single precision at each step,
// not carry extra precision (the build also turns off fused multiply-add).
static_assert(FLT_EVAL_METHOD == 0, "the generator needs float arithmetic evaluated in float");

int bb_random_Seed = 0;

namespace {

constexpr uint32_t kMultiplier = 1664525u;
constexpr uint32_t kIncrement = 1013904223u;
constexpr float kTwoTo24 = 16777216.0f;

}  // namespace

float bb_random_Rnd() {
  // Unsigned, so the wrap-around is defined; the top bit is not copied down.
  const uint32_t seed = static_cast<uint32_t>(bb_random_Seed) * kMultiplier + kIncrement;
  bb_random_Seed = static_cast<int32_t>(seed);
  // At most 24 significant bits over 2^24: exact in single precision.
  return static_cast<float>(seed >> 8) / kTwoTo24;
}

float bb_random_Rnd3(float range) {
  const float r = bb_random_Rnd();
  return r * range;
}

float bb_random_Rnd2(float low, float high) {
  const float range = high - low;  // before the draw
  const float r = bb_random_Rnd3(range);
  return r + low;
}
