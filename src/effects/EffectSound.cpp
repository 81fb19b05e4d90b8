/*
 * Picks one clip of a list at random and plays it at a position.
 */
#include "effects/EffectSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"

namespace bh::effects {

void playOneOf(const std::vector<Asset<AudioClip>>& sounds, const Vector3& position) {
  if (sounds.empty()) return;
  // The size is the upper bound, so the integer draw must leave it out.
  const auto index = Random::range(0, static_cast<std::int32_t>(sounds.size()));
  AudioSource::playClipAtPoint(sounds[static_cast<std::size_t>(index)], position);
}

}  // namespace bh::effects
