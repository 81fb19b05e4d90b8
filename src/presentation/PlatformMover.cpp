#include "presentation/PlatformMover.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/Time.h"

namespace bh::presentation {

void PlatformMover::Awake() { platformRenderer = getComponent<MeshRenderer>(); }

// A carried object moved by code takes its rigid body along before the physics step, and the body
// keeps resting on the belt. One that has been removed (a prop that exploded) is skipped, so the
// rest of the belt keeps moving.
void PlatformMover::FixedUpdate() {
  const Vector3 step = transform().forward() * (platformSpeed * Time::fixedDeltaTime());
  for (const Ref<GameObject>& carried : platformObjects)
    if (GameObject* object = carried.get()) object->transform().translate(step);
  platformRenderer->material().mainTextureOffset = Vector2(0, Time::time() * textureOffsetSpeed);
}

BH_COMPONENT(PlatformMover)

}  // namespace bh::presentation
