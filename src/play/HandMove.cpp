/*
 * Moves the object against its own right axis, scaled by frame time so the pace does not depend on
 * frame rate, and returns it to the position recorded in Start.
 */
#include "play/HandMove.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace bh::play {

namespace {
constexpr float sweepSpeed = 2;
constexpr float sweepLength = 4;
}  // namespace

void HandMove::Start() { startPosition = transform().position(); }

void HandMove::Update() {
  Transform& self = transform();
  self.setPosition(self.position() - self.right() * (Time::deltaTime() * sweepSpeed));
  if (glm::length(self.position() - startPosition) > sweepLength) self.setPosition(startPosition);
}

BH_COMPONENT(HandMove)

}  // namespace bh::play
