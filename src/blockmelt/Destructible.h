#pragma once
// A breakable prop: hit hard enough by a body (its speed relative to the prop times its mass),
// it gives way to its replacement, a broken version waiting hidden in the scene.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"

namespace bh::blockmelt {

class Destructible final : public Behaviour {
public:
  // Speed × mass at and above which the prop breaks.
  float maxImpact = 5;
  Ref<GameObject> replacement;

  void OnCollisionEnter(const Collision& collision) override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("maxImpact", &Destructible::maxImpact).field("replacement", &Destructible::replacement);
  }
};

}  // namespace bh::blockmelt
