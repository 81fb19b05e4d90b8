#include "Wave.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string_view>

namespace synth {
namespace {

void put(std::vector<std::uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// WAV is little-endian whatever the machine.
void putLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xff));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const Wave& wave) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(wave.samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  put(out, "RIFF");
  putLittle(out, 36 + dataBytes, 4);
  put(out, "WAVE");
  put(out, "fmt ");
  putLittle(out, 16, 4);  // format chunk size
  putLittle(out, 1, 2);   // PCM
  putLittle(out, 1, 2);   // channels
  putLittle(out, sampleRate, 4);
  putLittle(out, sampleRate * 2, 4);  // bytes per second
  putLittle(out, 2, 2);               // bytes per frame
  putLittle(out, 16, 2);              // bits per sample
  put(out, "data");
  putLittle(out, dataBytes, 4);
  for (float sample : wave.samples) {
    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    putLittle(out, static_cast<std::uint16_t>(value), 2);
  }
  return out;
}

bool writeWav(const std::filesystem::path& file, const Wave& wave) {
  const std::vector<std::uint8_t> bytes = encodeWav(wave);
  // Written aside and renamed, so a build that stops half-way leaves no truncated sound behind.
  const std::filesystem::path partial = file.string() + ".part";
  {
    std::ofstream output(partial, std::ios::binary | std::ios::trunc);
    if (!output) return false;
    output.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!output) return false;
  }
  std::error_code error;
  std::filesystem::rename(partial, file, error);
  return !error;
}

}  // namespace synth
