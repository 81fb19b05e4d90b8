#pragma once
// A spawner with a budget: one copy of `ObjectSpawn` per `SpawnRate` seconds around its object,
// each removed after `LifeTimeObject`, and no more than `LimitObject` in its whole life (the count
// never goes down when copies are removed).
#include <cstdint>

#include "platform/assets/Assets.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh::effects {

class EFX_Spawner final : public Behaviour {
public:
  Asset<Template> ObjectSpawn;
  float SpawnRate = 0;
  float LifeTimeObject = 1;
  std::int32_t LimitObject = 3;
  float timetemp = 0;
  std::int32_t objcount = 0;
  Vector3 PositionRandomSize{0, 0, 0};  // half-sizes of the box copies appear in
  Vector3 PositionOffset{0, 0, 0};

  void Start() override;
  void Update() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("ObjectSpawn", &EFX_Spawner::ObjectSpawn)
        .field("SpawnRate", &EFX_Spawner::SpawnRate)
        .field("LifeTimeObject", &EFX_Spawner::LifeTimeObject)
        .field("LimitObject", &EFX_Spawner::LimitObject)
        .field("timetemp", &EFX_Spawner::timetemp)
        .field("objcount", &EFX_Spawner::objcount)
        .field("PositionRandomSize", &EFX_Spawner::PositionRandomSize)
        .field("PositionOffset", &EFX_Spawner::PositionOffset);
  }
};

}  // namespace bh::effects
