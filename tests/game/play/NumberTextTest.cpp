// The number formats of the play screen's labels.
#include <gtest/gtest.h>

#include <limits>

#include "play/NumberText.h"

namespace bh::play {
namespace {

// Two conversions of numbers to text are checked against tables of values and expected strings,
// and a mismatch prints the value that caused it.
TEST(NumberText, GroupsThousandsWithCommas) {
  // The smallest 32-bit integer has no positive counterpart in its type, so negating it before
  // grouping would overflow.
  const std::pair<std::int32_t, const char*> cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {12345, "12,345"},
      {1234567, "1,234,567"},
      {-1000, "-1,000"},
      {std::numeric_limits<std::int32_t>::max(), "2,147,483,647"},
      {std::numeric_limits<std::int32_t>::min(), "-2,147,483,648"},
  };
  for (auto& [value, text] : cases) EXPECT_EQ(groupedThousands(value), text) << value;
}

TEST(NumberText, WritesFloatsShortestAndWithoutExponent) {
  // 1e7 must keep all its digits.
  const std::pair<float, const char*> cases[] = {{0.0f, "0"},   {3.0f, "3"},   {30.0f, "30"},
                                                 {2.5f, "2.5"}, {0.1f, "0.1"}, {1e7f, "10000000"}};
  for (auto& [value, text] : cases) EXPECT_EQ(plainDecimal(value), text) << value;
}

}  // namespace
}  // namespace bh::play
