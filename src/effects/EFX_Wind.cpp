/*
 * Start varies speed in place, and Update then uses it as an acceleration: 2 on an axis adds 1 to
 * the velocity in half a second.
 */
#include "effects/EFX_Wind.h"

#include "effects/RandomDraws.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

namespace bh::effects {

void EFX_Wind::Start() { speed += uniformAround(speedRedirect); }

void EFX_Wind::Update() {
  Rigidbody* body = getComponent<Rigidbody>();
  // A missing body is an error here, not a quiet skip.
  if (!body) throw MissingObject("EFX_Wind on '" + gameObject().name() + "' has no Rigidbody to push");
  body->setVelocity(body->velocity() + speed * Time::deltaTime());
}

BH_COMPONENT(EFX_Wind)

}  // namespace bh::effects
