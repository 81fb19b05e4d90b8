#pragma once
// How the play screen writes numbers into its labels.
#include <cstdint>
#include <string>

namespace bh::play {

// Whole number with a comma between groups of three digits ("12,345", "-1,000"), as an English
// locale writes it: the game ships with English texts only, so the player's locale is not asked.
std::string groupedThousands(std::int32_t value);

// The shortest decimal text that reads back to the same float, never in exponent form ("3", "2.5").
std::string plainDecimal(float value);

}  // namespace bh::play
