#include "effects/EFX_Explosion.h"

#include "effects/EffectSound.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace bh::effects {

void EFX_Explosion::Start() {
  const Vector3 centre = transform().position();
  const auto radius = static_cast<float>(Radius);
  const std::vector<Collider*> colliders = Physics::overlapSphere(centre, radius);
  playOneOf(Sounds, centre);
  // A body of several colliders is pushed once per collider, as each of them is in reach.
  for (Collider* collider : colliders)
    if (Rigidbody* body = collider->attachedRigidbody())
      body->addExplosionForce(static_cast<float>(Force), centre, radius, upwardsModifier);
}

BH_COMPONENT(EFX_Explosion)

}  // namespace bh::effects
