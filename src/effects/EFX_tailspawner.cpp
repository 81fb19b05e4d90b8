/*
 * Spawns by a timer with no limit on the total; the fixed lifetime bounds how many copies are
 * alive. At the default rate of 0.2 s and 3 s of life that is about 15 at once.
 */
#include "effects/EFX_tailspawner.h"

#include <limits>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace bh::effects {

void EFX_tailspawner::Update() {
  const float now = Time::time();
  if (now < timetemp + SpawnRate) return;
  // The lowest int has no negative; the area's far side then stops at the highest.
  const std::int32_t low = AreaSpawnSize == std::numeric_limits<std::int32_t>::min()
                               ? std::numeric_limits<std::int32_t>::max()
                               : -AreaSpawnSize;
  const auto a = static_cast<float>(Random::range(low, AreaSpawnSize));
  const auto b = static_cast<float>(Random::range(low, AreaSpawnSize));
  GameObject& copy = instantiate(ObjectSpawn, transform().position() + Vector3(a, 0, b), identityRotation());
  destroy(copy, copyLifetime);
  // Counting from now means a long frame yields one copy, not one for each interval missed.
  timetemp = now;
}

BH_COMPONENT(EFX_tailspawner)

}  // namespace bh::effects
