/*
 * Turns the object each frame by an angle scaled to the frame's length, so the pace does not
 * depend on the frame rate.
 */
#include "presentation/Rotate.h"

#include "flow/GameManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "presentation/PropAxis.h"

namespace bh::presentation {

void Rotate::Update() {
  if (flow::GameManager::ins->isLevelEnded()) return;
  const std::optional<int> turnAxis = propAxis(axis);
  if (!turnAxis) {
    log::error(badAxisLine);
    return;
  }
  Vector3 degrees(0);
  // With speed 1 and direction -1, a 0.02 s frame gives -1.2 degrees.
  degrees[*turnAxis] = Time::deltaTime() * speed * 60 * static_cast<float>(direction);
  transform().rotate(degrees);
}

BH_COMPONENT(Rotate)

}  // namespace bh::presentation
