#pragma once
// The push and the bang of an explosion, once, before its first frame: one of `Sounds` at its
// position, and an explosion force of `Force` within `Radius`, lifted by an upward modifier of 3,
// on every body whose collider lies in reach.
#include <cstdint>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::effects {

class EFX_Explosion final : public Behaviour {
public:
  static constexpr float upwardsModifier = 3;

  std::int32_t Force = 0;
  std::int32_t Radius = 0;
  std::vector<Asset<AudioClip>> Sounds;

  void Start() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("Force", &EFX_Explosion::Force)
        .field("Radius", &EFX_Explosion::Radius)
        .field("Sounds", &EFX_Explosion::Sounds);
  }
};

}  // namespace bh::effects
