/*
 * Start sets the clock, so the first copy waits a full SpawnRate; Update then spawns while
 * objcount is below the limit.
 */
#include "effects/EFX_Spawner.h"

#include "effects/RandomDraws.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace bh::effects {

void EFX_Spawner::Start() { timetemp = Time::time(); }

void EFX_Spawner::Update() {
  const float now = Time::time();
  // With a SpawnRate of 0 this passes once in each frame where time has moved on, until the budget
  // is spent.
  if (!(now > timetemp + SpawnRate)) return;
  if (ObjectSpawn && objcount < LimitObject) {
    const Vector3 position = transform().position() + uniformAround(PositionRandomSize) + PositionOffset;
    GameObject& copy = instantiate(ObjectSpawn, position, transform().rotation());
    objcount += 1;
    destroy(copy, LifeTimeObject);
  }
  timetemp = now;
}

BH_COMPONENT(EFX_Spawner)

}  // namespace bh::effects
