#include "modules/marmox/math.h"

#include <cstdint>

int bb_math_Abs(int x) {
  if (x >= 0) return x;
  // Negated in unsigned arithmetic: -INT_MIN would overflow an int.
  return static_cast<int32_t>(0u - static_cast<uint32_t>(x));
}

float bb_math_Abs2(float x) { return x < 0.0f ? -x : x; }
