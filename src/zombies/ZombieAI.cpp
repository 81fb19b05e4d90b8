#include "zombies/ZombieAI.h"

#include <string>

#include "platform/assets/FieldCodec.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "play/Game.h"
#include "presentation/ParticleManager.h"
#include "presentation/SoundManager.h"

namespace bh::zombies {
namespace {

constexpr int idleVariants = 5;
constexpr int runningVariants = 4;
constexpr int deathVariants = 10;
// Within this of its target a zombie stops chasing it and wanders.
constexpr float reachDistance = 5;
// Wandering further than this from "BasePoint" sends the zombie back to it.
constexpr float strayDistance = 30;
// How far around the target or the base point a destination may fall.
constexpr float scatter = 2;
// Below this, a remaining distance read while a path is pending is no measure at all.
constexpr float unmeasuredDistance = 0.02f;

std::string variant(const char* prefix, int number) { return prefix + std::to_string(number); }

void setAll(Animator& animator, const char* prefix, int count, bool value) {
  for (int number = 1; number <= count; ++number) animator.setBool(variant(prefix, number), value);
}

// A point around `centre` on the ground plane; the navigation mesh settles the height.
Vector3 around(const Vector3& centre, float reach) {
  const float x = Random::range(-reach, reach);
  const float z = Random::range(-reach, reach);
  return centre + Vector3(x, 0, z);
}

// The pace of a level's difficulty. Others keep the zombie's own.
void applyDifficulty(std::int32_t difficulty, NavMeshAgent& agent, float& maxTurnDistance) {
  switch (difficulty) {
    case 1: maxTurnDistance = 20; break;
    case 2:
      agent.speed = Random::range(5.0f, 6.0f);
      agent.angularSpeed = 230;
      maxTurnDistance = 10;
      break;
    case 3:
      agent.speed = Random::range(6.0f, 7.0f);
      agent.angularSpeed = 250;
      maxTurnDistance = 5;
      break;
    default: break;
  }
}

}  // namespace

void ZombieAI::Awake() {
  target = findObjectOfType<ZombieTarget>();
  basePoint = GameObject::find("BasePoint");
  animator = getComponent<Animator>();
  agent = getComponent<NavMeshAgent>();
  agent->speed = Random::range(4.0f, 5.0f);
  agent->angularSpeed = 220;
  agent->stoppingDistance = 1;
  randomScale();
  initAnimation();
}

// Wider and deeper by the same amount, a little shorter: no two zombies of a level look alike.
void ZombieAI::randomScale() {
  const float widen = Random::range(0.0f, 0.2f);
  const float shorten = Random::range(-0.1f, 0.0f);
  const Vector3 scale = transform().localScale();
  transform().setLocalScale({scale.x + widen, scale.y + shorten, scale.z + widen});
}

// A free zombie is released but has nowhere to go until the level starts it.
void ZombieAI::initAnimation() {
  if (!forceIdle) {
    HyperChase();
    return;
  }
  if (switchIdleAnimTime < Time::time()) {
    Idle();
    switchIdleAnimTime = Time::time() + Random::range(5.0f, 15.0f);
  }
}

void ZombieAI::Idle() {
  setAll(*animator, "HyperChase_", runningVariants, false);
  idleAnim = Random::range(1, idleVariants + 1);
  setAll(*animator, "Idle_", idleVariants, false);
  animator->setBool(variant("Idle_", idleAnim), true);
  isMoving = false;
  agent->isStopped = true;
}

void ZombieAI::HyperChase() {
  setAll(*animator, "Idle_", idleVariants, false);
  hyperChaseAnim = Random::range(1, runningVariants + 1);
  setAll(*animator, "HyperChase_", runningVariants, false);
  animator->setBool(variant("HyperChase_", hyperChaseAnim), true);
  isMoving = true;
  agent->isStopped = false;
}

void ZombieAI::OnGameStarted() {
  gameStarted = true;
  levelDifficulty = play::Game::ins->getLevelDifficulty();
  applyDifficulty(levelDifficulty, *agent, maxTurnDistance);
  if (forceIdle) {
    isMoving = false;
    Idle();
    switchIdleAnimTime = Time::time() + 20;
    return;
  }
  // Each zombie sets off at its own moment.
  invoke(this, "HyperChase", Random::range(0.5f, 1.0f));
}

void ZombieAI::FixedUpdate() {
  if (!gameStarted || isDead) return;
  const float now = Time::time();
  if (forceIdle) {
    if (switchIdleAnimTime < now) {
      Idle();
      switchIdleAnimTime = now + Random::range(5.0f, 15.0f);
    }
    return;
  }
  if (switchAnimTime < now) {
    reconsider();
    switchAnimTime = now + Random::range(5.0f, 15.0f);
  }
  if (getRemainingDistance() <= agent->stoppingDistance) nextDestination();
}

// Now and then a running zombie stops; the idle pose follows half a second later, once it stands.
void ZombieAI::reconsider() {
  const float chance = Random::value();
  if (chance > 0.8f && isMoving && !isPanicked) {
    isMoving = false;
    agent->isStopped = true;
    invoke(this, "Idle", 0.5f);
    return;
  }
  HyperChase();
}

// While a new path is being planned the agent may still report the end of the last one (zero);
// the straight line to the target stands in for it then.
float ZombieAI::getRemainingDistance() const {
  const ZombieTarget* chased = target.get();
  if (agent->pathPending() && chased && agent->remainingDistance() < unmeasuredDistance)
    return glm::distance(transform().position(), chased->transform().position());
  return agent->remainingDistance();
}

void ZombieAI::nextDestination() {
  if (isDead || !isMoving) return;
  if (const ZombieTarget* chased = target.get()) {
    targetPos = around(chased->transform().position(), scatter);
    agent->setDestination(targetPos);
    if (getRemainingDistance() < reachDistance) {
      reachedTarget = true;
      target = nullptr;
    }
    agent->setDestination(targetPos);
    return;
  }
  targetPos = around(transform().position(), maxTurnDistance);
  if (const GameObject* base = basePoint.get()) {
    const Vector3 anchor = base->transform().position();
    if (glm::distance(transform().position(), anchor) > strayDistance) targetPos = around(anchor, scatter);
  }
  agent->setDestination(targetPos);
}

// Only a standing free zombie can be frightened; from then on it runs for good.
void ZombieAI::Panic() {
  if (isMoving || forceIdle) return;
  isPanicked = true;
  // A random stop may still have its idle pose pending; it would stop the zombie again.
  cancelInvoke(this, "Idle");
  HyperChase();
}

// The death pose is set but never seen: the object goes at the end of this frame, and the gore
// marks the spot.
void ZombieAI::die() {
  play::Game::ins->onTargetDestroyed();
  agent->isStopped = true;
  deathAnim = Random::range(1, deathVariants + 1);
  animator->play(variant("Die_", deathAnim), 0, 0);
  isDead = true;
  isMoving = false;
  // Nothing pending may wake the dead zombie before it goes.
  cancelInvoke(this);
  auto& particles = *presentation::ParticleManager::ins;
  particles.createParticle(particles.goreParticle, transform().position(), identityRotation(), 5);
  auto& sounds = *presentation::SoundManager::ins;
  sounds.playRandomSoundAmongThese(sounds.goreSound1, sounds.goreSound2, sounds.goreSound3, 1.0f);
  destroy(gameObject());
}

BH_COMPONENT(ZombieAI)

}  // namespace bh::zombies
