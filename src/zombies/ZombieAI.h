#pragma once
// A zombie: stands still until the level starts it, then either idles on the spot (forced idle)
// or runs to the level's ZombieTarget, stopping now and then, and wanders near itself once there,
// pulled back towards "BasePoint". Blasts frighten or kill it; a dead zombie reports to Game,
// leaves gore and is gone at the end of the frame.
#include <cstdint>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/nav/NavMeshAgent.h"
#include "zombies/ZombieTarget.h"

namespace bh::zombies {

class ZombieAI final : public Behaviour {
public:
  bool forceIdle = false;
  bool isDead = false;
  Ref<ZombieTarget> target;
  Vector3 targetPos{0, 0, 0};
  Ref<GameObject> basePoint;
  Ref<Animator> animator;
  std::int32_t idleAnim = 1;
  std::int32_t hyperChaseAnim = 1;
  std::int32_t deathAnim = 1;
  Ref<NavMeshAgent> agent;
  bool isMoving = false;
  bool isPanicked = false;
  bool reachedTarget = false;
  bool gameStarted = false;
  float switchIdleAnimTime = 0;
  float switchAnimTime = 0;
  std::int32_t levelDifficulty = 0;
  float maxTurnDistance = 25;

  void Awake() override;
  void FixedUpdate() override;

  // Game starts every zombie of the level right after making it.
  void OnGameStarted();
  void Idle();
  void HyperChase();
  // A standing free zombie starts running for good; a running or forced-idle one is not moved.
  void Panic();
  // Callers skip zombies that are already dead.
  void die();
  void nextDestination();
  float getRemainingDistance() const;
  void randomScale();
  void initAnimation();

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("forceIdle", &ZombieAI::forceIdle)
        .field("isDead", &ZombieAI::isDead)
        .field("target", &ZombieAI::target)
        .field("targetPos", &ZombieAI::targetPos)
        .field("basePoint", &ZombieAI::basePoint)
        .field("animator", &ZombieAI::animator)
        .field("idleAnim", &ZombieAI::idleAnim)
        .field("hyperChaseAnim", &ZombieAI::hyperChaseAnim)
        .field("deathAnim", &ZombieAI::deathAnim)
        .field("agent", &ZombieAI::agent)
        .field("isMoving", &ZombieAI::isMoving)
        .field("isPanicked", &ZombieAI::isPanicked)
        .field("reachedTarget", &ZombieAI::reachedTarget)
        .field("gameStarted", &ZombieAI::gameStarted)
        .field("switchIdleAnimTime", &ZombieAI::switchIdleAnimTime)
        .field("switchAnimTime", &ZombieAI::switchAnimTime)
        .field("levelDifficulty", &ZombieAI::levelDifficulty)
        .field("maxTurnDistance", &ZombieAI::maxTurnDistance)
        .method("OnGameStarted", &ZombieAI::OnGameStarted)
        .method("Idle", &ZombieAI::Idle)
        .method("HyperChase", &ZombieAI::HyperChase)
        .method("Panic", &ZombieAI::Panic)
        .method("die", &ZombieAI::die)
        .method("nextDestination", &ZombieAI::nextDestination)
        .method("getRemainingDistance", &ZombieAI::getRemainingDistance)
        .method("randomScale", &ZombieAI::randomScale)
        .method("initAnimation", &ZombieAI::initAnimation);
  }

private:
  // A free zombie's periodic choice between stopping for a while and running on.
  void reconsider();
};

}  // namespace bh::zombies
