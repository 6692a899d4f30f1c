// The generator's own small random source (xorshift32). Every design that
// wants variety seeds one of these with a fixed number, so each build writes
// the same bytes.
#pragma once

#include <cstdint>

class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
  uint32_t next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  float unit() { return (next() >> 8) / 16777216.0f; }              // [0, 1)
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
  int below(int n) { return int(next() % uint32_t(n)); }
  float bipolar() { return unit() * 2.0f - 1.0f; }                  // [-1, 1)

 private:
  uint32_t s_;
};
