#pragma once
// The shared random generator: xoshiro128** seeded through SplitMix32, so a seed gives the same
// sequence on every machine.
#include <cstdint>

#include "platform/core/Math.h"

namespace bh {

class RandomGenerator {
public:
  explicit RandomGenerator(std::int32_t seed = 0) { initState(seed); }

  void initState(std::int32_t seed);
  std::uint32_t nextBits();

  // In [0, 1], both ends included.
  float value() { return unitFromBits(nextBits()); }
  // In [a, b], both ends included (either order).
  float range(float a, float b);
  // In [a, b); a when b <= a.
  std::int32_t range(std::int32_t a, std::int32_t b);
  Vector3 insideUnitSphere();
  Vector3 onUnitSphere();
  Quaternion rotationUniform();

  // The top 24 bits mapped onto [0, 1]: 0 gives exactly 0 and all ones exactly 1.
  static float unitFromBits(std::uint32_t bits) { return static_cast<float>(bits >> 8) / 16777215.0f; }

private:
  std::uint32_t state_[4];
};

// The game's generator, shared by every component.
namespace Random {
RandomGenerator& shared();
inline void initState(std::int32_t seed) { shared().initState(seed); }
inline float value() { return shared().value(); }
inline float range(float a, float b) { return shared().range(a, b); }
inline std::int32_t range(std::int32_t a, std::int32_t b) { return shared().range(a, b); }
inline Vector3 insideUnitSphere() { return shared().insideUnitSphere(); }
inline Vector3 onUnitSphere() { return shared().onUnitSphere(); }
inline Quaternion rotationUniform() { return shared().rotationUniform(); }
}  // namespace Random

}  // namespace bh
