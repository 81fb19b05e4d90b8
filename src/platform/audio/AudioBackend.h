#pragma once
// Where sounds go: the SDL_mixer device, or the recording twin that tests read. The engine talks
// to one through the AudioSystem; game code never sees it.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace bh {

// One sound playing; 0 is no sound.
using VoiceId = std::uint64_t;

struct PlayRequest {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // 0..1, after distance attenuation
  float pitch = 1;   // playback speed: 2 is an octave up and half as long
  float pan = 0;     // -1 left .. 1 right
  bool loop = false;
  double time = 0;  // game time of the request
};

class AudioBackend {
public:
  virtual ~AudioBackend() = default;
  // Starts a new voice; voices already playing go on (they overlap). 0 when it cannot play.
  virtual VoiceId play(const PlayRequest& request) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual bool playing(VoiceId voice) const = 0;
  // Once per frame, with the game time.
  virtual void update(double /*time*/) {}
};

}  // namespace bh
