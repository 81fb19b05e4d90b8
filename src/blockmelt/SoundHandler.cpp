/*
 * A contact sets volume and pitch at once, and a loud enough one plays the source through a
 * delayed call.
 */
#include "blockmelt/SoundHandler.h"

#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace bh::blockmelt {

void SoundHandler::Awake() {
  audioSource = getComponent<AudioSource>();
  rb = getComponent<Rigidbody>();
}

void SoundHandler::Start() {
  bSoundPlayed = false;
  soundPlayCount = 0;
  nextSoundTime = 0;
}

void SoundHandler::OnCollisionEnter(const Collision&) {
  if (nextSoundTime > Time::time()) return;
  // With the default fields, speed 10 gives volume 0.22, and about 1.8 is needed to pass the
  // threshold.
  const float volume = std::min(glm::length(rb->velocity()) * collisionMultiplier, maxVolume);
  audioSource->volume = volume;
  audioSource->pitch = Random::range(0.9f, 1.3f);
  // A quieter knock schedules nothing and does not hold the next one back.
  if (volume <= playThreshold || !audioSource->enabled()) return;
  // At most 0.4 s, less than the shortest wait of 0.5 s, so this knock is due before another is
  // accepted.
  invoke(this, "playSound", Random::range(0.1f, 0.4f));
  nextSoundTime = Time::time() + Random::range(0.5f, 1.0f);
}

void SoundHandler::playSound() { audioSource->play(); }

BH_COMPONENT(SoundHandler)

}  // namespace bh::blockmelt
