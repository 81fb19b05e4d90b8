#pragma once
// The knock of a body that hits something: louder the faster its own body moves, at a slightly
// random pitch, shortly after the contact, and at most once per half second or so.
#include <cstdint>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace bh::blockmelt {

class SoundHandler final : public Behaviour {
public:
  float collisionMultiplier = 0.022f;
  float playThreshold = 0.04f;
  float maxVolume = 1;
  // The object's own, looked up when it is created.
  Ref<AudioSource> audioSource;
  Ref<Rigidbody> rb;
  bool bSoundPlayed = false;
  std::int32_t soundPlayCount = 0;
  // Game time before which contacts stay silent.
  float nextSoundTime = 0;

  void Awake() override;
  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;
  // Plays the audio source; called by name, "playSound".
  void playSound();

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("collisionMultiplier", &SoundHandler::collisionMultiplier)
        .field("playThreshold", &SoundHandler::playThreshold)
        .field("maxVolume", &SoundHandler::maxVolume)
        .field("audioSource", &SoundHandler::audioSource)
        .field("rb", &SoundHandler::rb)
        .field("bSoundPlayed", &SoundHandler::bSoundPlayed)
        .field("soundPlayCount", &SoundHandler::soundPlayCount)
        .field("nextSoundTime", &SoundHandler::nextSoundTime)
        .method("playSound", &SoundHandler::playSound);
  }
};

}  // namespace bh::blockmelt
