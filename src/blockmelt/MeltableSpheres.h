#pragma once
// Keeps a melting sphere's mass in step with its size, so it gets lighter as it melts.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace bh::blockmelt {

class MeltableSpheres final : public Behaviour {
public:
  // Its own node and body, looked up when its routine starts.
  Ref<Transform> trans;
  Ref<Rigidbody> rb;
  // Mass per unit of x scale.
  float density = 5;

  void Start() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("trans", &MeltableSpheres::trans)
        .field("rb", &MeltableSpheres::rb)
        .field("density", &MeltableSpheres::density);
  }

private:
  Routine weigh();
};

}  // namespace bh::blockmelt
