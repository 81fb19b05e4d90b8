/*
 * Hashes lattice points to fixed random values and blends between them. Each octave samples that
 * same lattice more finely, and wrapping the cell numbers before hashing makes the result repeat.
 */
#include "Noise.h"

#include <cmath>

namespace sprites {
namespace {

int wrap(int cell, int period) {
  if (period <= 0) return cell;
  // The remainder takes the sign of the cell: -1 % 8 is -1, which becomes 7.
  const int rest = cell % period;
  return rest < 0 ? rest + period : rest;
}

// Flat at 0 and 1, so no crease shows where cells meet.
float smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float Noise::lattice(int x, int y) const {
  // A small integer hash: the same seed always draws the same sheets.
  std::uint32_t h =
      seed_ ^ (static_cast<std::uint32_t>(x) * 0x8da6b343u) ^ (static_cast<std::uint32_t>(y) * 0xd8163841u);
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffffu) / 16777215.0f;
}

float Noise::value(float x, float y, int period) const {
  // Floor, not a plain cast, keeps negatives right: -0.25 is cell -1 with fraction 0.75.
  const float fx = std::floor(x), fy = std::floor(y);
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const float tx = smooth(x - fx), ty = smooth(y - fy);
  const int xa = wrap(x0, period), xb = wrap(x0 + 1, period);
  const int ya = wrap(y0, period), yb = wrap(y0 + 1, period);
  const float top = lattice(xa, ya) + (lattice(xb, ya) - lattice(xa, ya)) * tx;
  const float bottom = lattice(xa, yb) + (lattice(xb, yb) - lattice(xa, yb)) * tx;
  return top + (bottom - top) * ty;
}

float Noise::fractal(float x, float y, int octaves, int period) const {
  float sum = 0, weight = 1, total = 0, scale = 1;
  for (int octave = 0; octave < octaves; ++octave) {
    // The period doubles with the frequency, so every octave repeats over the same stretch of x
    // and y.
    sum += value(x * scale, y * scale, period > 0 ? period * static_cast<int>(scale) : 0) * weight;
    total += weight;
    weight *= 0.5f;
    scale *= 2;
  }
  // Needs at least one octave, or the total is zero.
  return sum / total;
}

}  // namespace sprites
