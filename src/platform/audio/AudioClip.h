#pragma once
// A sound read from a WAV file of the asset folder ("sounds/coin" is sounds/coin.wav), kept as
// signed 16-bit samples at the file's own rate; backends convert it to their device once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Assets.h"

namespace bh {

struct AudioClip {
  std::string name;
  int frequency = 44100;              // frames per second
  int channels = 1;                   // 1 or 2
  std::vector<std::int16_t> samples;  // interleaved

  int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  // Seconds at pitch 1.
  float length() const { return frequency > 0 ? static_cast<float>(frames()) / static_cast<float>(frequency) : 0.0f; }

  // Any WAV that SDL reads (PCM of any width, float, ADPCM); more than two channels are mixed down.
  // Throws LoadError naming `label` when the bytes are not a WAV.
  static AudioClip fromWav(const std::vector<std::uint8_t>& bytes, std::string_view label);
};

template <>
struct AssetKind<AudioClip> {
  static constexpr const char* kindName = "audio clip";
  static std::shared_ptr<const AudioClip> load(Assets& assets, std::string_view name);
};

}  // namespace bh
