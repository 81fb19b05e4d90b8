#pragma once
// The building blocks of the game's sounds: noise, tones and sweeps, envelopes and filters.
// Everything is deterministic: a noise seed gives the same samples on every machine.
#include <cstdint>
#include <random>

#include "Wave.h"

namespace synth {

// Uniform noise from mt19937, whose output the C++ standard fixes.
class Noise {
public:
  explicit Noise(std::uint32_t seed) : engine_(seed) {}
  float next() { return static_cast<float>(engine_()) / 2147483647.5f - 1.0f; }

private:
  std::mt19937 engine_;
};

Wave silence(float seconds);
Wave noise(float seconds, std::uint32_t seed);
// A sine whose frequency glides exponentially from `from` to `to` Hz (equal: a steady tone).
Wave sweep(float seconds, float from, float to);
// A tone with a few decaying overtones, as a struck or plucked thing sounds.
Wave bell(float seconds, float frequency, float brightness);

// Envelopes multiply in place.
void attackDecay(Wave& wave, float attack, float decayTime);  // rise in `attack` s, then e^(-t/decayTime)
void fadeOut(Wave& wave, float seconds);                      // a linear tail, so nothing ends in a click
void tremolo(Wave& wave, float rate, float depth);

// Filters in place.
void lowPass(Wave& wave, float cutoff);
// Cut-off gliding exponentially from `from` to `to` Hz over the sound.
void lowPassSweep(Wave& wave, float from, float to);
void bandPass(Wave& wave, float centre, float q);

// `other` added into `into` at `start` seconds, scaled by `gain`; `into` grows when needed.
void mixInto(Wave& into, const Wave& other, float start = 0, float gain = 1);
// Scaled so the loudest sample is `peak`.
void normalise(Wave& wave, float peak);

}  // namespace synth
