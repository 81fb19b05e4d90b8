#pragma once
// The life of an effect object: placed by `PositionOffset` (and turned at random) before its first
// frame, removed after `LifeTime` seconds, leaving `SpawnEnd` behind if set; a light on it
// changes by `LightIntensityMult` per second meanwhile (fading by default).
#include "platform/assets/Assets.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh::effects {

class EFX_ParticleSetting final : public Behaviour {
public:
  float LightIntensityMult = -0.5f;
  float LifeTime = 1;
  bool RandomRotation = false;
  Vector3 PositionOffset{0, 0, 0};
  Asset<Template> SpawnEnd;
  float timetemp = 0;

  void Start() override;
  void Update() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("LightIntensityMult", &EFX_ParticleSetting::LightIntensityMult)
        .field("LifeTime", &EFX_ParticleSetting::LifeTime)
        .field("RandomRotation", &EFX_ParticleSetting::RandomRotation)
        .field("PositionOffset", &EFX_ParticleSetting::PositionOffset)
        .field("SpawnEnd", &EFX_ParticleSetting::SpawnEnd)
        .field("timetemp", &EFX_ParticleSetting::timetemp);
  }
};

}  // namespace bh::effects
