#include "effects/EFX_tailtransformer.h"

#include <algorithm>

#include "effects/RandomDraws.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace bh::effects {
namespace {

// Component-wise interpolation along the shorter way round, normalised.
Quaternion linearTurn(const Quaternion& from, Quaternion to, float factor) {
  if (glm::dot(from, to) < 0) to = -to;
  return glm::normalize(from * (1 - factor) + to * factor);
}

}  // namespace

void EFX_tailtransformer::Update() {
  const float now = Time::time();
  const float deltaTime = Time::deltaTime();
  if (now >= timetemp + redirectRate) {
    target = uniformBetween(DirectionRandomMin, DirectionRandomMax);
    timetemp = now;
  }
  const Vector3 towards = target - transform().position();
  // Standing on the target there is no way to look; keep the heading.
  if (glm::dot(towards, towards) > 1e-12f) {
    const Quaternion look = lookRotation(glm::normalize(towards));
    transform().setRotation(linearTurn(transform().rotation(), look, std::min(deltaTime * 10, 1.0f)));
  }
  transform().translate(transform().forward() * (Speed * deltaTime));
}

BH_COMPONENT(EFX_tailtransformer)

}  // namespace bh::effects
