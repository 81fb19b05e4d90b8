#include "effects/EFX_Randommove.h"

#include "effects/RandomDraws.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

namespace bh::effects {

void EFX_Randommove::Update() {
  const float deltaTime = Time::deltaTime();
  if (velosityRandom) {
    // A piece without a body has nothing to push in this mode.
    if (Rigidbody* body = getComponent<Rigidbody>())
      body->setVelocity(body->velocity() + uniformBetween(SpeedMin, SpeedMax) * deltaTime);
    return;
  }
  if (zigzax) {
    zigzag(deltaTime);
    return;
  }
  transform().translate(uniformBetween(SpeedMin, SpeedMax) * deltaTime);
}

void EFX_Randommove::zigzag(float deltaTime) {
  power = uniformBetween({0, 0, 0}, SpeedMax);
  // Only the sideways axes turn back; the rise keeps its sign.
  if (powerlast.x > power.x) power.x = -power.x;
  if (powerlast.z > power.z) power.z = -power.z;
  transform().translate(power * deltaTime);
  powerlast = power;
}

BH_COMPONENT(EFX_Randommove)

}  // namespace bh::effects
