/*
 * Generates mono sample buffers and reshapes them. The generators each return a new Wave sized by
 * frames(), while envelopes, filters and mixInto then alter a Wave in place, so calls chain in the
 * order the sound should be built. Nothing here clips: a mix may pass ±1 until normalise rescales
 * it, which is why that belongs after every step that changes the level.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {
namespace {

constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;

// Clamped first, because casting a negative float to an unsigned type is undefined; fractions are
// dropped, and 0.5 s gives 22050.
std::size_t frames(float seconds) { return static_cast<std::size_t>(std::max(0.0f, seconds) * sampleRate); }

float timeAt(std::size_t index) { return static_cast<float>(index) / sampleRate; }

}  // namespace

Wave silence(float seconds) { return Wave{std::vector<float>(frames(seconds), 0.0f)}; }

Wave noise(float seconds, std::uint32_t seed) {
  Noise source(seed);
  Wave wave = silence(seconds);
  for (float& sample : wave.samples) sample = source.next();
  return wave;
}

Wave sweep(float seconds, float from, float to) {
  Wave wave = silence(seconds);
  const float ratio = to / from;
  // Phase is summed step by step because the frequency changes: from 160 to 60 Hz, the midpoint
  // runs at about 98 Hz. Both ends must be non-zero and share a sign.
  double phase = 0;
  for (std::size_t i = 0; i < wave.samples.size(); ++i) {
    const float progress = seconds > 0 ? timeAt(i) / seconds : 0;
    const float frequency = from * std::pow(ratio, progress);
    wave.samples[i] = std::sin(static_cast<float>(phase));
    phase += twoPi * frequency / sampleRate;
  }
  return wave;
}

Wave bell(float seconds, float frequency, float brightness) {
  // Overtones of a bar rather than a string: not whole multiples, and they die faster.
  constexpr float partials[] = {1.0f, 2.76f, 5.40f};
  Wave wave = silence(seconds);
  for (std::size_t i = 0; i < wave.samples.size(); ++i) {
    const float t = timeAt(i);
    float value = 0;
    float gain = 1;
    for (float partial : partials) {
      // Higher partials die sooner: after 0.1 s the first is at e^-0.6, about 0.55, the second at
      // about 0.19.
      value += gain * std::sin(twoPi * frequency * partial * t) * std::exp(-t * partial * 6.0f);
      gain *= brightness;
    }
    wave.samples[i] = value;
  }
  return wave;
}

void attackDecay(Wave& wave, float attack, float decayTime) {
  for (std::size_t i = 0; i < wave.samples.size(); ++i) {
    const float t = timeAt(i);
    const float rise = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    const float fall = t > attack ? std::exp(-(t - attack) / decayTime) : 1.0f;
    wave.samples[i] *= rise * fall;
  }
}

void fadeOut(Wave& wave, float seconds) {
  const std::size_t tail = std::min(frames(seconds), wave.samples.size());
  const std::size_t start = wave.samples.size() - tail;
  // Counting from i + 1 makes the last sample exactly zero: a tail of 4 scales by 0.75, 0.5, 0.25,
  // 0.
  for (std::size_t i = 0; i < tail; ++i)
    wave.samples[start + i] *= 1.0f - static_cast<float>(i + 1) / static_cast<float>(tail);
}

// Gain swings between 1 and 1 - depth, so depth 0.3 never drops below 0.7.
void tremolo(Wave& wave, float rate, float depth) {
  for (std::size_t i = 0; i < wave.samples.size(); ++i)
    wave.samples[i] *= 1.0f - depth * 0.5f * (1.0f + std::sin(twoPi * rate * timeAt(i)));
}

void lowPass(Wave& wave, float cutoff) { lowPassSweep(wave, cutoff, cutoff); }

void lowPassSweep(Wave& wave, float from, float to) {
  // One pole: gentle, but enough to turn white noise into rumble or hiss.
  float state = 0;
  const float seconds = wave.seconds();
  for (std::size_t i = 0; i < wave.samples.size(); ++i) {
    const float progress = seconds > 0 ? timeAt(i) / seconds : 0;
    const float cutoff = from * std::pow(to / from, progress);
    // The share of the gap to the input closed per sample: about 0.08 at 600 Hz, nearer 1 as the
    // cut-off rises.
    const float alpha = 1.0f - std::exp(-twoPi * cutoff / sampleRate);
    state += alpha * (wave.samples[i] - state);
    wave.samples[i] = state;
  }
}

void bandPass(Wave& wave, float centre, float q) {
  // The biquad band-pass of R. Bristow-Johnson's cookbook, 0 dB at the peak.
  const float omega = twoPi * centre / sampleRate;
  const float alpha = std::sin(omega) / (2.0f * q);
  const float a0 = 1.0f + alpha;
  // The middle input coefficient b1 is zero, so x1 is absent from the sum below and only feeds x2.
  const float b0 = alpha / a0, b2 = -alpha / a0;
  const float a1 = -2.0f * std::cos(omega) / a0, a2 = (1.0f - alpha) / a0;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (float& sample : wave.samples) {
    const float y = b0 * sample + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = sample;
    y2 = y1;
    y1 = y;
    sample = y;
  }
}

void mixInto(Wave& into, const Wave& other, float start, float gain) {
  const std::size_t offset = frames(start);
  // Grown before the loop so every index is valid; the new samples are zero.
  if (into.samples.size() < offset + other.samples.size()) into.samples.resize(offset + other.samples.size(), 0.0f);
  for (std::size_t i = 0; i < other.samples.size(); ++i) into.samples[offset + i] += gain * other.samples[i];
}

void normalise(Wave& wave, float peak) {
  float loudest = 0;
  for (float sample : wave.samples) loudest = std::max(loudest, std::fabs(sample));
  // A silent or empty wave stays as it is, avoiding a division by zero.
  if (loudest <= 0) return;
  for (float& sample : wave.samples) sample *= peak / loudest;
}

}  // namespace synth
