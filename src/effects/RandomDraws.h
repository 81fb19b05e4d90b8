#pragma once
// The draws the effect behaviours share, all from the game's one generator: a point between two
// corners, or within a box of half-sizes around the origin (float draws include both ends).
#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace bh::effects {

inline Vector3 uniformBetween(const Vector3& low, const Vector3& high) {
  const float x = Random::range(low.x, high.x);
  const float y = Random::range(low.y, high.y);
  const float z = Random::range(low.z, high.z);
  return {x, y, z};
}

inline Vector3 uniformAround(const Vector3& halfSize) { return uniformBetween(-halfSize, halfSize); }

}  // namespace bh::effects
