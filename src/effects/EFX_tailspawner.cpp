#include "effects/EFX_tailspawner.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace bh::effects {

void EFX_tailspawner::Update() {
  const float now = Time::time();
  if (now < timetemp + SpawnRate) return;
  const float a = static_cast<float>(Random::range(-AreaSpawnSize, AreaSpawnSize));
  const float b = static_cast<float>(Random::range(-AreaSpawnSize, AreaSpawnSize));
  GameObject& copy = instantiate(ObjectSpawn, transform().position() + Vector3(a, 0, b), identityRotation());
  destroy(copy, copyLifetime);
  timetemp = now;
}

BH_COMPONENT(EFX_tailspawner)

}  // namespace bh::effects
