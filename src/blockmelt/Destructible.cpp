/*
 * Swaps a prop for its replacement when a colliding body hits it hard enough.
 */
#include "blockmelt/Destructible.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace bh::blockmelt {

void Destructible::OnCollisionEnter(const Collision& collision) {
  // Static scenery has no mass to hit with.
  if (!collision.rigidbody) return;
  // Mass 2 at speed 3 gives 6 and passes the default limit of 5; at speed 2 it gives 4 and does
  // not.
  const float impact = glm::length(collision.relativeVelocity) * collision.rigidbody->mass();
  if (impact < maxImpact) return;
  replacement->setActive(true);
  destroy(gameObject());
}

BH_COMPONENT(Destructible)

}  // namespace bh::blockmelt
