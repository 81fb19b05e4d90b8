#pragma once
// The puzzle's one rounding rule: to the nearest integer, an exact half to the even neighbour, in
// single precision (1.5 and 2.5 both give 2, so 25 queued points roll up 2 at a time but 75 only 4).
#include <cmath>

namespace bh::blockmelt {

// std::nearbyint follows the current rounding mode, which nothing in the game changes from its
// default, to nearest with ties to even.
inline float roundHalfToEven(float value) { return std::nearbyint(value); }

}  // namespace bh::blockmelt
