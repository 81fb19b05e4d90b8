#pragma once
// A bomb that goes off at its first contact: it pushes every body within its radius away from
// itself and is gone.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collision.h"

namespace bh::blockmelt {

class Bomb final : public Behaviour {
public:
  float explosionForce = 4500;
  // World units.
  float explosionRadius = 1;

  void OnCollisionEnter(const Collision& collision) override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("explosionForce", &Bomb::explosionForce).field("explosionRadius", &Bomb::explosionRadius);
  }
};

}  // namespace bh::blockmelt
