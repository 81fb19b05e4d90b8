/*
 * A routine started once sets the body's mass from the x scale, then repeats every 0.3 seconds
 * while it runs.
 */
#include "blockmelt/MeltableSpheres.h"

#include "platform/assets/FieldCodec.h"

namespace bh::blockmelt {

void MeltableSpheres::Start() { startRoutine(*this, weigh()); }

Routine MeltableSpheres::weigh() {
  trans = &transform();
  rb = getComponent<Rigidbody>();
  for (;;) {
    rb->setMass(density * trans->localScale().x);
    co_await seconds(0.3f);
  }
}

BH_COMPONENT(MeltableSpheres)

}  // namespace bh::blockmelt
