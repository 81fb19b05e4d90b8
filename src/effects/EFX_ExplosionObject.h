#pragma once
// A shower of debris, once, before its first frame: `Num` pieces of `Objcet` (or a random count
// below it) scattered within `postitionoffset` / 10 of its position, randomly turned and sized,
// thrown by a random force within ±`Force` and removed after `LifeTimeObject`. Debris lies on
// physics layer 2, which stops colliding with itself from the first shower on, so the pieces do not
// jam into one another where they are born.
#include <cstdint>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh::effects {

class EFX_ExplosionObject final : public Behaviour {
public:
  static constexpr int debrisLayer = 2;

  Vector3 Force{0, 0, 0};
  Asset<Template> Objcet;
  std::int32_t Num = 0;
  std::int32_t Scale = 20;
  std::int32_t ScaleMin = 10;
  std::vector<Asset<AudioClip>> Sounds;
  float LifeTimeObject = 2;
  float postitionoffset = 2;
  bool random = false;

  void Start() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("Force", &EFX_ExplosionObject::Force)
        .field("Objcet", &EFX_ExplosionObject::Objcet)
        .field("Num", &EFX_ExplosionObject::Num)
        .field("Scale", &EFX_ExplosionObject::Scale)
        .field("ScaleMin", &EFX_ExplosionObject::ScaleMin)
        .field("Sounds", &EFX_ExplosionObject::Sounds)
        .field("LifeTimeObject", &EFX_ExplosionObject::LifeTimeObject)
        .field("postitionoffset", &EFX_ExplosionObject::postitionoffset)
        .field("random", &EFX_ExplosionObject::random);
  }

private:
  void throwPiece();
};

}  // namespace bh::effects
