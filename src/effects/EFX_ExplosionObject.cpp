/*
 * Start sets the layer rule and plays the sound, then calls throwPiece once per piece. The layer
 * rule comes before the first piece exists, and the sound plays even when no template is set.
 */
#include "effects/EFX_ExplosionObject.h"

#include "effects/EffectSound.h"
#include "effects/RandomDraws.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace bh::effects {

void EFX_ExplosionObject::Start() {
  Physics::ignoreLayerCollision(debrisLayer, debrisLayer);
  playOneOf(Sounds, transform().position());
  if (!Objcet) return;
  // The drawn count replaces the field, so Num afterwards tells how many pieces were thrown.
  if (random) Num = Random::range(1, Num);
  for (std::int32_t piece = 0; piece < Num; ++piece) throwPiece();
}

void EFX_ExplosionObject::throwPiece() {
  // With the default postitionoffset of 2, a piece appears within 0.2 of the centre on each axis.
  const Vector3 offset = uniformAround({postitionoffset, postitionoffset, postitionoffset});
  GameObject& made = instantiate(Objcet, transform().position() + offset / 10.0f, Random::rotationUniform());
  const auto size = static_cast<float>(Random::range(ScaleMin, Scale));
  destroy(made, LifeTimeObject);
  // A Scale of zero or less keeps the template's own size.
  if (Scale > 0) made.transform().setLocalScale({size, size, size});
  if (Rigidbody* body = made.getComponent<Rigidbody>()) body->addForce(uniformAround(Force));
}

BH_COMPONENT(EFX_ExplosionObject)

}  // namespace bh::effects
