#include "combat/Missile.h"

#include <algorithm>
#include <cstdint>

#include "combat/Explodable.h"
#include "flow/ScreenObjects.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "play/Game.h"
#include "presentation/CameraShake.h"
#include "presentation/ParticleManager.h"
#include "presentation/Reflector.h"
#include "presentation/SoundManager.h"
#include "zombies/ZombieAI.h"

namespace bh::combat {
namespace {

// Explosions deep in a pit still show where the player can see them.
constexpr float lowestExplosionHeight = -3;
// Explodables go off within this distance whatever the upgrade level.
constexpr float explodableRadius = 3;

Quaternion ownRotation(const Asset<Template>& effect) { return effect ? effect->root.rotation : identityRotation(); }

void createEffect(const Asset<Template>& effect, const Vector3& at) {
  presentation::ParticleManager::ins->createParticle(effect, at, ownRotation(effect), 3);
}

void playImpactSound() {
  presentation::SoundManager& sounds = *presentation::SoundManager::ins;
  sounds.playSound(sounds.missileFireSound, 0.5f);
}

}  // namespace

void Missile::Start() { bshaked = false; }

void Missile::OnCollisionEnter(const Collision& collision) {
  if (bshaked) return;
  GameObject& hit = *collision.gameObject;
  log::info("Collision: " + hit.name());

  const auto upgrade = static_cast<float>(static_cast<std::int32_t>(play::Game::ins->upgradeLevel));
  killZombiesInRadius(2.9f + 0.03f * upgrade, 10.0f + 0.2f * upgrade);
  triggerExplodablesInRadius(explodableRadius);

  if (const auto* reflector = hit.getComponent<presentation::Reflector>()) {
    // Flies on; its next contact is a new impact.
    Rigidbody& body = flow::componentOn<Rigidbody>(gameObject());
    body.setVelocity(body.velocity() + hit.transform().forward() * reflector->reflectMultiplier);
    playImpactSound();
    return;
  }

  // Marked and removed before the effects, so a scene missing one of them loses only that effect,
  // never the end of the missile.
  const Vector3 position = transform().position();
  bshaked = true;
  destroy(gameObject());

  const Vector3 at{position.x, std::max(position.y, lowestExplosionHeight), position.z};
  presentation::ParticleManager& particles = *presentation::ParticleManager::ins;
  createEffect(particles.explosionParticle, at);
  if (Random::value() > 0.7f) createEffect(particles.stompParticle, at);
  playImpactSound();
  if (auto* explodable = hit.getComponent<Explodable>()) explodable->explode();

  Camera* camera = Camera::main();
  if (!camera) throw MissingObject("There is no main camera to shake");
  flow::componentOn<presentation::CameraShake>(camera->gameObject()).shakeCamera(0.15f, 0.5f + 0.02f * velocity);
}

void Missile::killZombiesInRadius(float killRadius, float panickRadius) {
  const Vector3 position = transform().position();
  for (zombies::ZombieAI* zombie : findObjectsOfType<zombies::ZombieAI>()) {
    if (zombie->isDead) continue;
    const float distance = glm::distance(zombie->transform().position(), position);
    if (distance < killRadius) {
      zombie->die();
    } else if (distance < panickRadius) {
      // Drawn only for the ring, so each zombie in it panics one time in ten.
      if (Random::value() > 0.9f) zombie->Panic();
    }
  }
}

void Missile::triggerExplodablesInRadius(float radius) {
  const Vector3 position = transform().position();
  // Props that already went off ignore the call themselves.
  for (Explodable* explodable : findObjectsOfType<Explodable>())
    if (glm::distance(explodable->transform().position(), position) < radius) explodable->explode();
}

BH_COMPONENT(Missile)

}  // namespace bh::combat
