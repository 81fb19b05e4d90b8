#pragma once
// An endless spawner on the ground plane: every `SpawnRate` seconds a copy of `ObjectSpawn` at a
// whole-unit offset within `AreaSpawnSize` of its object, at the same height and unturned, living
// 3 s. It starts from time 0, so the first copy comes in the first frame.
#include <cstdint>

#include "platform/assets/Assets.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::effects {

class EFX_tailspawner final : public Behaviour {
public:
  static constexpr float copyLifetime = 3;

  Asset<Template> ObjectSpawn;
  float SpawnRate = 0.2f;
  std::int32_t AreaSpawnSize = 20;
  std::int32_t LifetimeSpaned = 3;  // kept for the files that set it; copies always live copyLifetime
  float timetemp = 0;

  void Update() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("ObjectSpawn", &EFX_tailspawner::ObjectSpawn)
        .field("SpawnRate", &EFX_tailspawner::SpawnRate)
        .field("AreaSpawnSize", &EFX_tailspawner::AreaSpawnSize)
        .field("LifetimeSpaned", &EFX_tailspawner::LifetimeSpaned)
        .field("timetemp", &EFX_tailspawner::timetemp);
  }
};

}  // namespace bh::effects
