#pragma once
// Makes effect instances from effect templates where the game asks, removes each after its
// lifetime and keeps it silent while the sound setting is off; shows the confetti that stands
// ready in the scene. One per load of the game scene, reached through `ins`.
#include "platform/assets/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace bh::presentation {

class ParticleManager final : public Behaviour {
public:
  static inline Ref<ParticleManager> ins;

  Asset<Template> headShotParticle;  // no operation makes these three, nor dragonFireParticle
  Asset<Template> enemyHitParticle;
  Asset<Template> chickenHitParticle;
  Asset<Template> explosionParticle;
  Asset<Template> dragonFireParticle;
  // Placed in the scene and hidden from creation until a level is cleared.
  Ref<GameObject> confetieParticle;
  Asset<Template> upgradeParticle;
  Asset<Template> goreParticle;
  Asset<Template> stompParticle;

  void Awake() override;

  // An instance of `particle` at the top level of the scene, removed `life` seconds later; its
  // own audio is switched off when sounds are off. Null, with an error logged, when `particle` is
  // not set.
  GameObject* createParticle(const Asset<Template>& particle, const Vector3& pos, const Quaternion& rot, float life);
  // The same at `parent`'s current position and rotation, not attached to it.
  GameObject* createParticle(const Asset<Template>& particle, const GameObject& parent, float life);
  void showConfeties();

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("headShotParticle", &ParticleManager::headShotParticle)
        .field("enemyHitParticle", &ParticleManager::enemyHitParticle)
        .field("chickenHitParticle", &ParticleManager::chickenHitParticle)
        .field("explosionParticle", &ParticleManager::explosionParticle)
        .field("dragonFireParticle", &ParticleManager::dragonFireParticle)
        .field("confetieParticle", &ParticleManager::confetieParticle)
        .field("upgradeParticle", &ParticleManager::upgradeParticle)
        .field("goreParticle", &ParticleManager::goreParticle)
        .field("stompParticle", &ParticleManager::stompParticle)
        .method("showConfeties", &ParticleManager::showConfeties);
  }
};

}  // namespace bh::presentation
