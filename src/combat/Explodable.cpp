#include "combat/Explodable.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "zombies/ZombieAI.h"

namespace bh::combat {
namespace {

// How long the explosion's effect (or, without one, the prop) stays.
constexpr float effectLife = 5;

}  // namespace

void Explodable::Start() { exploded = false; }

void Explodable::explode() {
  if (exploded) return;
  killZombiesInRadius();
  const Vector3 position = transform().position();
  GameObject* effect = explosionPrefab ? &instantiate(explosionPrefab, position, identityRotation()) : nullptr;
  throwUp(position);
  destroy(effect ? *effect : gameObject(), effectLife);
  if (destroyAfterExplosion) destroy(gameObject(), destroyTime);
  exploded = explodeOnce;
}

void Explodable::killZombiesInRadius() {
  const Vector3 position = transform().position();
  for (zombies::ZombieAI* zombie : findObjectsOfType<zombies::ZombieAI>())
    if (!zombie->isDead && glm::distance(zombie->transform().position(), position) < killRadius) zombie->die();
}

// A prop without a body of its own has nothing to throw; the rest of the explosion stands.
void Explodable::throwUp(const Vector3& from) {
  Rigidbody* body = getComponent<Rigidbody>();
  if (!body) return;
  body->setKinematic(false);
  const float side = maxExplosionPower / 2;
  const float x = Random::range(-side, side);
  const float y = Random::range(minExplosionPower, maxExplosionPower);
  const float z = Random::range(-side, side);
  body->addForceAtPosition({x, y, z}, from, ForceMode::Impulse);
}

BH_COMPONENT(Explodable)

}  // namespace bh::combat
