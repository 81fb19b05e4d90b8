/*
 * Each frame first settles the sign of travel from the game clock, then moves the object by a step
 * scaled to the frame's length.
 */
#include "presentation/Swing.h"

#include "flow/GameManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "presentation/PropAxis.h"

namespace bh::presentation {
namespace {

Vector3 ownDirection(const Transform& transform, int axis) {
  if (axis == 0) return transform.right();
  if (axis == 1) return transform.up();
  return transform.forward();
}

}  // namespace

void Swing::Start() { swingTime = Time::time(); }

void Swing::Update() {
  if (flow::GameManager::ins->isLevelEnded()) return;
  const float now = Time::time();
  if (swingTime <= now) {
    direction = -direction;
    // Counted from this frame, not from the planned time: with duration 1, a turn due at 1.00 but
    // made at 1.02 puts the next at 2.02.
    swingTime = now + duration;
  }
  const std::optional<int> travelAxis = propAxis(axis);
  if (!travelAxis) {
    log::error(badAxisLine);
    return;
  }
  const float distance = Time::deltaTime() * speed * static_cast<float>(direction);
  transform().translate(ownDirection(transform(), *travelAxis) * distance);
}

BH_COMPONENT(Swing)

}  // namespace bh::presentation
