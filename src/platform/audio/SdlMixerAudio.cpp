/*
 * Plays clips by converting each one, at its pitch, to the device's format and mixing the result
 * on a channel. play() gets the chunk from the cache or has chunkFor() make it, takes an idle
 * channel, sets its volume and panning, and returns an id that contains the channel number. stop()
 * and playing() read the channel back from that id. openSdlMixerAudio() starts SDL audio and the
 * mixer before it builds the backend, whose destructor shuts both down.
 */
#include "platform/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/core/Log.h"

namespace bh {
namespace {

constexpr int firstChannelCount = 32;
// Also the base of the voice ids, so a channel number must stay below it.
constexpr int mostChannels = 128;
constexpr std::size_t cacheLimit = 256;

// One clip converted to the device's format at one pitch. SDL_mixer has no pitch control, so a
// pitch is made by resampling: the samples are read as if recorded at frequency × pitch.
struct Converted {
  std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
  std::vector<Uint8> bytes;
  Mix_Chunk* chunk = nullptr;
};

class SdlMixerAudio final : public AudioBackend {
public:
  SdlMixerAudio(int frequency, Uint16 format, int channels)
      : frequency_(frequency), format_(format), channels_(channels) {
    Mix_AllocateChannels(firstChannelCount);
    voiceOnChannel_.assign(firstChannelCount, 0);
  }
  ~SdlMixerAudio() override {
    // Channels stop before their chunks are freed, and the mixer closes before the SDL subsystem
    // it runs on.
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : cache_) Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  VoiceId play(const PlayRequest& request) override;
  void stop(VoiceId voice) override {
    const int channel = channelOf(voice);
    if (channel >= 0) Mix_HaltChannel(channel);
  }
  bool playing(VoiceId voice) const override {
    const int channel = channelOf(voice);
    return channel >= 0 && Mix_Playing(channel);
  }

private:
  using Key = std::pair<const AudioClip*, int>;  // pitch in hundredths
  Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip, int pitchKey);
  bool convert(const AudioClip& clip, int sourceFrequency, std::vector<Uint8>& bytes) const;
  void evictIdle();
  int freeChannel();
  int channelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    // The remainder is the channel, but the voice counts only while it is the last one started
    // there. Once a later sound takes the channel, the old id gives -1 and can't stop that sound.
    const int channel = static_cast<int>(voice % mostChannels);
    return channel < static_cast<int>(voiceOnChannel_.size()) && voiceOnChannel_[channel] == voice ? channel : -1;
  }

  int frequency_;
  Uint16 format_;
  int channels_;
  std::map<Key, Converted> cache_;
  // An entry stays after its sound ends, so playing() must ask the mixer as well.
  std::vector<VoiceId> voiceOnChannel_;
  VoiceId generation_ = 0;
};

bool SdlMixerAudio::convert(const AudioClip& clip, int sourceFrequency, std::vector<Uint8>& bytes) const {
  SDL_AudioCVT cvt;
  const int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), sourceFrequency, format_,
                                      static_cast<Uint8>(channels_), frequency_);
  if (built < 0) {
    log::error("Cannot convert the sound " + clip.name + ": " + SDL_GetError());
    return false;
  }
  const int length = static_cast<int>(clip.samples.size() * sizeof(std::int16_t));
  // SDL converts in place, so the buffer needs room for the largest intermediate size, not just
  // for the source.
  bytes.resize(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::copy_n(reinterpret_cast<const Uint8*>(clip.samples.data()), length, bytes.begin());
  if (built == 0) {
    bytes.resize(static_cast<std::size_t>(length));
    return true;
  }
  cvt.buf = bytes.data();
  cvt.len = length;
  if (SDL_ConvertAudio(&cvt) < 0) {
    log::error("Cannot convert the sound " + clip.name + ": " + SDL_GetError());
    return false;
  }
  bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
  return true;
}

void SdlMixerAudio::evictIdle() {
  // A chunk still mixing on some channel must stay; the rest can be made again when asked.
  std::vector<Mix_Chunk*> busy;
  // Mix_GetChunk can still name a channel's last chunk after it has ended, so only channels now
  // playing are asked.
  for (int channel = 0; channel < static_cast<int>(voiceOnChannel_.size()); ++channel)
    if (Mix_Playing(channel)) busy.push_back(Mix_GetChunk(channel));
  for (auto entry = cache_.begin(); entry != cache_.end();) {
    if (std::find(busy.begin(), busy.end(), entry->second.chunk) != busy.end()) {
      ++entry;
      continue;
    }
    Mix_FreeChunk(entry->second.chunk);
    entry = cache_.erase(entry);
  }
}

Mix_Chunk* SdlMixerAudio::chunkFor(const std::shared_ptr<const AudioClip>& clip, int pitchKey) {
  const Key key{clip.get(), pitchKey};
  if (auto found = cache_.find(key); found != cache_.end()) return found->second.chunk;
  // At most 128 channels can hold a chunk, so of 256 entries at least half are dropped.
  if (cache_.size() >= cacheLimit) evictIdle();
  Converted converted;
  converted.clip = clip;
  // Claiming a higher source rate shortens the sound and raises its pitch: 22050 Hz with key 150
  // is read as 33075 Hz and lasts two thirds as long.
  const int sourceFrequency = std::max(1, static_cast<int>(std::lround(clip->frequency * (pitchKey / 100.0))));
  if (!convert(*clip, sourceFrequency, converted.bytes) || converted.bytes.empty()) return nullptr;
  // The chunk points into these bytes without copying them. Moving the vector into the cache keeps
  // its buffer, so the pointer holds as long as the entry does.
  converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
  if (!converted.chunk) {
    log::error("Cannot prepare the sound " + clip->name + ": " + Mix_GetError());
    return nullptr;
  }
  Mix_Chunk* chunk = converted.chunk;
  cache_.emplace(key, std::move(converted));
  return chunk;
}

int SdlMixerAudio::freeChannel() {
  int channel = Mix_GroupAvailable(-1);
  const int count = static_cast<int>(voiceOnChannel_.size());
  if (channel < 0 && count < mostChannels) {
    // Many overlapping sounds: more channels rather than cutting one off.
    const int grown = std::min(count * 2, mostChannels);
    Mix_AllocateChannels(grown);
    voiceOnChannel_.resize(static_cast<std::size_t>(grown), 0);
    // The first new channel has the old count as its index: growing from 32 to 64 gives channel
    // 32.
    channel = count;
  }
  return channel;
}

VoiceId SdlMixerAudio::play(const PlayRequest& request) {
  if (!request.clip || request.clip->samples.empty()) return 0;
  // Pitch is kept to the range the mixer can resample to usefully; hundredths are indistinguishable.
  const float pitch = std::clamp(std::fabs(request.pitch), 0.1f, 3.0f);
  // The rounded pitch is the cache key, so 1.501 and 1.499 share one chunk under 150. A negative
  // pitch plays forwards at its size.
  Mix_Chunk* chunk = chunkFor(request.clip, static_cast<int>(std::lround(pitch * 100)));
  if (!chunk) return 0;
  const int channel = freeChannel();
  if (channel < 0) return 0;  // every channel busy: this sound is dropped
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(request.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  const float pan = std::clamp(request.pan, -1.0f, 1.0f);
  // Only the far side gets quieter: pan 0.5 gives left 128 and right 255, and pan 0 leaves both at
  // 255.
  Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - pan))),
                 static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + pan))));
  if (Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0) {
    log::error("Cannot play the sound " + request.clip->name + ": " + Mix_GetError());
    return 0;
  }
  generation_ += 1;
  // Generation 3 on channel 5 gives 389, and 389 % 128 is 5 again. The generation is raised first,
  // so no id is 0, which means no voice.
  const VoiceId voice = generation_ * mostChannels + static_cast<VoiceId>(channel);
  voiceOnChannel_[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

}  // namespace

std::unique_ptr<AudioBackend> openSdlMixerAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    log::warning(std::string("No sound: SDL audio did not start: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) < 0) {
    log::warning(std::string("No sound: the audio device did not open: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // The device may have opened with other values than those asked for, and raw chunks are mixed as
  // they are, so clips are converted to what it reports.
  Mix_QuerySpec(&frequency, &format, &channels);
  return std::make_unique<SdlMixerAudio>(frequency, format, channels);
}

}  // namespace bh
