// The shared generator's ranges: float ends included, int end excluded, and repeatable seeds.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/LocalClock.h"
#include "platform/core/Random.h"

namespace bh {
namespace {

// Checks the ranges and repeatability of RandomGenerator and then the seed taken from LocalClock.
// The generators have fixed seeds, so the loops draw the same numbers in each run and a failure
// can be repeated. Ranges are tested with many draws, while the ends of the unit mapping are too
// rare to wait for and are fed in as bits.
TEST(RandomTest, TheUnitMappingReachesBothEnds) {
  EXPECT_EQ(RandomGenerator::unitFromBits(0), 0.0f);
  EXPECT_EQ(RandomGenerator::unitFromBits(0xffffffffu), 1.0f);
  EXPECT_EQ(RandomGenerator::unitFromBits(0x000000ffu), 0.0f) << "only the top 24 bits count";
  // Without its low 8 bits this is 0xfffffe, one below the largest 24-bit value 0xffffff, so it
  // must stay under 1.
  EXPECT_LT(RandomGenerator::unitFromBits(0xfffffe00u), 1.0f);
}

TEST(RandomTest, FloatRangesStayInsideTheirEnds) {
  RandomGenerator random(7);
  for (int i = 0; i < 100000; ++i) {
    const float value = random.range(-2.5f, 4.0f);
    ASSERT_GE(value, -2.5f);
    ASSERT_LE(value, 4.0f);
    // Ends given in the wrong order are accepted, and the value still lies between them.
    const float reversed = random.range(3.0f, 1.0f);
    ASSERT_GE(reversed, 1.0f);
    ASSERT_LE(reversed, 3.0f);
  }
}

TEST(RandomTest, IntegerRangesExcludeTheirUpperEnd) {
  struct Case {
    int low, high;
    std::set<int> expected;
  };
  const Case cases[] = {
      {0, 3, {0, 1, 2}}, {-2, 1, {-2, -1, 0}}, {5, 6, {5}}, {4, 4, {4}},  // an empty range gives its lower end
      {9, 2, {9}},
  };
  RandomGenerator random(42);
  for (const Case& c : cases) {
    std::set<int> seen;
    // With at most three possible values, 2000 draws leave practically no chance of missing one,
    // so the sets can be compared for equality.
    for (int i = 0; i < 2000; ++i) seen.insert(random.range(c.low, c.high));
    EXPECT_EQ(seen, c.expected) << "range(" << c.low << ", " << c.high << ")";
  }
}

TEST(RandomTest, TheFullIntegerSpanWorks) {
  RandomGenerator random(3);
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    // The distance between these ends is 2^32 - 1, which does not fit in an int.
    const int value = random.range(INT32_MIN, INT32_MAX);
    ASSERT_LT(value, INT32_MAX);
    (value < 0 ? negative : positive) = true;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, ASeedRepeatsItsSequence) {
  RandomGenerator first(123), second(456);
  // Replaces the state that came from 456, so both now start from 123.
  second.initState(123);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(first.nextBits(), second.nextBits());
}

TEST(RandomTest, SpherePointsAndRotationsAreWellFormed) {
  RandomGenerator random(11);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_LE(glm::length(random.insideUnitSphere()), 1.0f + 1e-6f);
    ASSERT_NEAR(glm::length(random.onUnitSphere()), 1.0f, 1e-5f);
    ASSERT_NEAR(glm::length(random.rotationUniform()), 1.0f, 1e-5f);
  }
}

TEST(RandomTest, TheClockSeedIsTheLowBitsOfAPinnedReading) {
  LocalClock::pin(0x1234'5678'9abcLL);
  EXPECT_EQ(LocalClock::seed(), static_cast<std::int32_t>(0x56789abc));
  // The pin is shared state; lifting it brings back the real clock for the check below and for
  // later cases.
  LocalClock::pin(std::nullopt);
  // 2026 in 100-ns ticks since year 1 is about 6.39e17.
  EXPECT_GT(LocalClock::ticks(), 639'000'000'000'000'000LL);
}

}  // namespace
}  // namespace bh
