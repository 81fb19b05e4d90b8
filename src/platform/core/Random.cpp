/*
 * Produces the engine's random numbers from four words of state. initState spreads one seed over
 * them, and each draw, whether float, integer, vector or rotation, advances them through nextBits.
 * Some methods redraw until a value fits, so the number of steps per call varies, and a repeatable
 * run needs the same calls in the same order.
 */
#include "platform/core/Random.h"

#include <cmath>
#include <numbers>

namespace bh {
namespace {

std::uint32_t rotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint32_t splitMix32(std::uint32_t& state) {
  std::uint32_t z = (state += 0x9e3779b9u);
  z = (z ^ (z >> 16)) * 0x85ebca6bu;
  z = (z ^ (z >> 13)) * 0xc2b2ae35u;
  return z ^ (z >> 16);
}

}  // namespace

void RandomGenerator::initState(std::int32_t seed) {
  // A negative seed wraps, so -1 becomes 0xffffffff. splitMix32 advances mix by reference, which
  // gives each word a different value.
  std::uint32_t mix = static_cast<std::uint32_t>(seed);
  for (auto& word : state_) word = splitMix32(mix);
}

std::uint32_t RandomGenerator::nextBits() {
  // Taken from the state before it is advanced. The steps below build on each other's results, so
  // their order fixes the sequence.
  const std::uint32_t result = rotateLeft(state_[1] * 5, 7) * 9;
  const std::uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotateLeft(state_[3], 11);
  return result;
}

float RandomGenerator::range(float a, float b) {
  const float t = value();
  if (t >= 1.0f) return b;  // keep the far end reachable despite rounding
  const float result = a + (b - a) * t;
  // The ends may come in either order, so they are sorted before rounding errors are clamped away.
  const float low = a < b ? a : b, high = a < b ? b : a;
  return result < low ? low : (result > high ? high : result);
}

std::int32_t RandomGenerator::range(std::int32_t a, std::int32_t b) {
  if (b <= a) return a;
  // Subtracted in 64 bits, because the full int32 range gives 4,294,967,295, which overflows a
  // signed 32-bit value.
  const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
  // Lemire's multiply-and-reject: unbiased for any span.
  std::uint64_t product = static_cast<std::uint64_t>(nextBits()) * span;
  std::uint32_t low = static_cast<std::uint32_t>(product);
  if (low < span) {
    // This is 2^32 mod span. For a span of 6 it is 4, so low values 0 to 3 are redrawn. The test
    // above skips the division when no redraw is possible.
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(nextBits()) * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  // The high half lies in [0, span): bits 0xC0000000 with span 6 give 4, so range(1, 7) returns 5.
  return static_cast<std::int32_t>(a + static_cast<std::int64_t>(product >> 32));
}

Vector3 RandomGenerator::insideUnitSphere() {
  for (;;) {
    const Vector3 point(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    // Points in the cube's corners are redrawn, as pulling them inwards would make the density
    // uneven.
    if (glm::dot(point, point) <= 1.0f) return point;
  }
}

Vector3 RandomGenerator::onUnitSphere() {
  for (;;) {
    const Vector3 point = insideUnitSphere();
    const float length = glm::length(point);
    // Very short vectors are redrawn, since dividing by a length near zero gives an unreliable
    // direction.
    if (length > 1e-4f) return point / length;
  }
}

Quaternion RandomGenerator::rotationUniform() {
  // Shoemake: three uniform numbers give a rotation uniform over the sphere of rotations.
  const float u1 = value(), u2 = value() * 2 * std::numbers::pi_v<float>, u3 = value() * 2 * std::numbers::pi_v<float>;
  // The squares of a and b add up to 1, so the quaternion has unit length apart from rounding.
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return glm::normalize(Quaternion(a * std::cos(u2), a * std::sin(u2), b * std::sin(u3), b * std::cos(u3)));
}

namespace Random {
// Built on first use with seed 0, which holds until initState is called.
RandomGenerator& shared() {
  static RandomGenerator generator;
  return generator;
}
}  // namespace Random

}  // namespace bh
