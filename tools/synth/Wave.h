#pragma once
// A mono sound being made, as floats in -1..1, and its file form: 16-bit PCM WAV.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace synth {

inline constexpr int sampleRate = 44100;

struct Wave {
  std::vector<float> samples;
  float seconds() const { return static_cast<float>(samples.size()) / sampleRate; }
};

// The bytes of a RIFF/WAVE file: one channel, 16 bits, sampleRate frames per second.
std::vector<std::uint8_t> encodeWav(const Wave& wave);
// False when the file cannot be written.
bool writeWav(const std::filesystem::path& file, const Wave& wave);

}  // namespace synth
