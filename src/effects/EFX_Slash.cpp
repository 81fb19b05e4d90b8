/*
 * Changes the local scale by elapsed time, so growth does not depend on the frame rate.
 */
#include "effects/EFX_Slash.h"

#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace bh::effects {

void EFX_Slash::Update() {
  const float deltaTime = Time::deltaTime();
  Vector3 scale = transform().localScale();
  scale.x += speed.x * deltaTime;
  // A height of 0.01 falling by 0.02 would be -0.01 and is held at 0.
  scale.y = std::max(scale.y + speed.y * deltaTime, 0.0f);
  transform().setLocalScale(scale);
}

BH_COMPONENT(EFX_Slash)

}  // namespace bh::effects
