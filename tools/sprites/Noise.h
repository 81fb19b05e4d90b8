#pragma once
// Smooth value noise on a lattice that wraps every `period` cells, so a texture made of it tiles;
// fractal sums of several octaves give the soft, cloudy shapes of fire and smoke.
#include <cstdint>

namespace sprites {

class Noise {
public:
  explicit Noise(std::uint32_t seed) : seed_(seed) {}

  // In [0, 1]; x and y in lattice cells, wrapping every `period` cells (0: never).
  float value(float x, float y, int period = 0) const;
  // Octaves of doubling frequency and halving weight, normalised to [0, 1].
  float fractal(float x, float y, int octaves, int period = 0) const;

private:
  float lattice(int x, int y) const;
  std::uint32_t seed_;
};

}  // namespace sprites
