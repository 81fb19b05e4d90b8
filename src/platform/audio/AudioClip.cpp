/*
 * Reads a WAV file into memory and has SDL decode and convert it to interleaved signed 16-bit
 * samples, mono or stereo, at the file's own rate. A failure on the way throws LoadError with the
 * label.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace bh {
namespace {

// Frees SDL's sample buffer on each way out, throws included; SDL_FreeWAV accepts null, so a
// failed load needs no special case.
struct WavBuffer {
  Uint8* data = nullptr;
  ~WavBuffer() { SDL_FreeWAV(data); }
};

}  // namespace

AudioClip AudioClip::fromWav(const std::vector<std::uint8_t>& bytes, std::string_view label) {
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec spec{};
  WavBuffer wav;
  Uint32 length = 0;
  if (!stream || !SDL_LoadWAV_RW(stream, 1, &spec, &wav.data, &length))
    throw LoadError(std::string(label) + ": not a readable WAV file: " + SDL_GetError());

  AudioClip clip;
  clip.frequency = spec.freq;
  clip.channels = spec.channels >= 2 ? 2 : 1;
  SDL_AudioCVT convert;
  const int built = SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                      static_cast<Uint8>(clip.channels), spec.freq);
  if (built < 0) throw LoadError(std::string(label) + ": unsupported sample format: " + SDL_GetError());
  // SDL converts in place, so the buffer must hold the largest intermediate size, the source
  // length times len_mult.
  std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(convert.len_mult));
  std::memcpy(buffer.data(), wav.data, length);
  convert.buf = buffer.data();
  convert.len = static_cast<int>(length);
  if (built > 0 && SDL_ConvertAudio(&convert) < 0)
    throw LoadError(std::string(label) + ": cannot convert the samples: " + SDL_GetError());
  // Without a conversion the source length counts. For 1000 bytes of 8-bit mono, len_cvt is 2000,
  // which gives 1000 samples.
  const std::size_t converted = built > 0 ? static_cast<std::size_t>(convert.len_cvt) : length;
  clip.samples.resize(converted / sizeof(std::int16_t));
  std::memcpy(clip.samples.data(), buffer.data(), clip.samples.size() * sizeof(std::int16_t));
  return clip;
}

std::shared_ptr<const AudioClip> AssetKind<AudioClip>::load(Assets& assets, std::string_view name) {
  const std::string label = std::string(name) + ".wav";
  std::ifstream input(assets.fileOf(name, ".wav"), std::ios::binary);
  if (!input) throw LoadError(label + ": no such asset in " + assets.root().string());
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
  auto clip = std::make_shared<AudioClip>(AudioClip::fromWav(bytes, label));
  clip->name = std::string(name);
  return clip;
}

}  // namespace bh
