#include "blockmelt/Bomb.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace bh::blockmelt {

void Bomb::OnCollisionEnter(const Collision&) {
  // Touching two bodies in one step reports two contacts; it goes off at the first only.
  if (gameObject().destroyRequested()) return;
  const Vector3 centre = transform().position();
  // Once per collider in range, so a body of several colliders is pushed once for each.
  for (Collider* collider : Physics::overlapSphere(centre, explosionRadius))
    if (Rigidbody* body = collider->gameObject().getComponent<Rigidbody>())
      body->addExplosionForce(explosionForce, centre, explosionRadius, 0);
  destroy(gameObject());
}

BH_COMPONENT(Bomb)

}  // namespace bh::blockmelt
