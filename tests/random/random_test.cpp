// The shared generator, bit for bit, and the absolute values.
//
// Every expected value was worked out apart from this code, in exact integer
// arithmetic with each float step rounded to single precision by packing it
// into four bytes (Python's struct.pack('f', x)).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string>

#include "modules/marmox/math.h"
#include "modules/marmox/random.h"

namespace {

// A number as it may stand in a test's name: -4.5 becomes Minus4p5.
template <typename Number>
std::string NamePart(Number x) {
  std::ostringstream text;
  text << x;
  std::string part;
  for (const char ch : text.str()) part += ch == '-' ? "Minus" : ch == '.' ? "p" : std::string(1, ch);
  return part;
}

struct DrawCase {
  int seed;
  int next_seed;
  int top_bits;  // the new seed's top 24 bits: the draw is this over 2^24
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << "seed " << c.seed; }

class RndTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(RndTest, StepsTheSeedAndDrawsItsTopBits) {
  bb_random_Seed = GetParam().seed;
  const float r = bb_random_Rnd();
  EXPECT_EQ(bb_random_Seed, GetParam().next_seed);
  EXPECT_EQ(r, static_cast<float>(GetParam().top_bits) / 16777216.0f);
  EXPECT_GE(r, 0.0f);
  EXPECT_LT(r, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RndTest,
                         ::testing::Values(
                             // The run from the start-up seed.
                             DrawCase{1234, -1227039223, 11984094}, DrawCase{-1227039223, 889114580, 3473103},
                             DrawCase{889114580, -1075709661, 12575225},
                             DrawCase{-1075709661, 1486326822, 5805964},
                             DrawCase{1486326822, -844221107, 13479477}, DrawCase{0, 1013904223, 3960563},
                             // Negative and extreme seeds: the wrap and the
                             // logical shift.
                             DrawCase{-1, 1012239698, 3954061}, DrawCase{INT_MIN, -1133579425, 12349171},
                             DrawCase{INT_MAX, -1135243950, 12342669}),
                         [](const auto& info) { return "Seed" + NamePart(info.param.seed); });

TEST(RndTest, TheFirstDrawAfterStartUp) {
  bb_random_Seed = 1234;
  EXPECT_EQ(bb_random_Rnd(), 0.7143076658248901f);
}

struct RangedCase {
  int seed;
  float low;   // Rnd3 when the case has no high
  float high;
  bool ranged;  // Rnd2(low, high), else Rnd3(low)
  float expected;
};

void PrintTo(const RangedCase& c, std::ostream* os) {
  *os << "seed " << c.seed << (c.ranged ? ", Rnd2(" : ", Rnd3(") << c.low;
  if (c.ranged) *os << ", " << c.high;
  *os << ")";
}

class RangedDrawTest : public ::testing::TestWithParam<RangedCase> {};

TEST_P(RangedDrawTest, RoundsEveryStepToSinglePrecision) {
  const RangedCase& c = GetParam();
  bb_random_Seed = c.seed;
  const float result = c.ranged ? bb_random_Rnd2(c.low, c.high) : bb_random_Rnd3(c.low);
  // Bit for bit: -0.0 and 0.0 would differ too.
  uint32_t got, want;
  std::memcpy(&got, &result, 4);
  std::memcpy(&want, &c.expected, 4);
  EXPECT_EQ(got, want) << result << " != " << c.expected;
  bb_random_Seed = c.seed;
  bb_random_Rnd();
  const int one_step = bb_random_Seed;
  bb_random_Seed = c.seed;
  c.ranged ? bb_random_Rnd2(c.low, c.high) : bb_random_Rnd3(c.low);
  EXPECT_EQ(bb_random_Seed, one_step) << "a ranged draw advances the seed exactly once";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RangedDrawTest,
    ::testing::Values(RangedCase{1234, 10.0f, 0, false, 7.1430768966674805f},
                      RangedCase{1234, 0.0f, 0, false, 0.0f}, RangedCase{99, -4.5f, 0, false, -1.2349603176116943f},
                      RangedCase{7, 0.3f, 0, false, 0.07163424044847488f},
                      RangedCase{1234, 1.0f, 17.0f, true, 12.428922653198242f},
                      RangedCase{1234, 5.0f, 5.0f, true, 5.0f},
                      RangedCase{1234, 10.0f, 0.0f, true, 2.8569231033325195f},
                      // Cases where keeping the product in double precision
                      // would change the last bit.
                      RangedCase{0, 0.3f, 1.7f, true, 0.6304951906204224f},
                      RangedCase{0, -3.3f, 7.1f, true, -0.8448934555053711f},
                      // The whole-number draw of levels and tunes asks for
                      // low to high + 0.99.
                      RangedCase{457, 1.0f, 17.99f, true, 8.019918441772461f}),
    [](const ::testing::TestParamInfo<RangedCase>& info) {
      const RangedCase& c = info.param;
      return "Seed" + NamePart(c.seed) + (c.ranged ? "_Rnd2_" + NamePart(c.low) + "_" + NamePart(c.high)
                                                   : "_Rnd3_" + NamePart(c.low));
    });

TEST(RndTest, ADrawIsNeverOne) {
  // The largest draw: 653637408 steps to a seed with all 32 bits set.
  bb_random_Seed = 653637408;
  const float r = bb_random_Rnd();
  EXPECT_EQ(bb_random_Seed, -1);
  EXPECT_EQ(r, 16777215.0f / 16777216.0f);
  EXPECT_LT(r, 1.0f);
}

TEST(MathTest, AbsoluteValues) {
  EXPECT_EQ(bb_math_Abs(-7), 7);
  EXPECT_EQ(bb_math_Abs(7), 7);
  EXPECT_EQ(bb_math_Abs(0), 0);
  EXPECT_EQ(bb_math_Abs(INT_MAX), INT_MAX);
  EXPECT_EQ(bb_math_Abs(-INT_MAX), INT_MAX);
  EXPECT_EQ(bb_math_Abs(INT_MIN), INT_MIN) << "the most negative int has no positive twin";
  EXPECT_EQ(bb_math_Abs2(-2.5f), 2.5f);
  EXPECT_EQ(bb_math_Abs2(2.5f), 2.5f);
  const float negative_zero = bb_math_Abs2(-0.0f);
  EXPECT_EQ(negative_zero, 0.0f);
  EXPECT_TRUE(std::signbit(negative_zero)) << "-0.0 is not below 0.0, so it comes back as it is";
}

}  // namespace
