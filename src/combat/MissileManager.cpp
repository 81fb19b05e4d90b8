/*
 * Each frame checks the game state, the supply and then the pointer before trying a launch. A
 * launch takes its missile and material from the game and its level, then reports back to the
 * game. The level-end check goes through the game as well.
 */
#include "combat/MissileManager.h"

#include <algorithm>
#include <cstdint>

#include "combat/Launch.h"
#include "flow/GameManager.h"
#include "flow/ScreenObjects.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Time.h"
#include "play/Game.h"
#include "play/Level.h"

namespace bh::combat {
namespace {

// 0.5 s, 15 ms less per whole upgrade level, never below 0.01 s.
float fireInterval(float upgradeLevel) {
  // The cast drops the fraction: level 2.9 counts as 2 and gives 0.47 s. From level 33 on the
  // lower bound holds.
  const auto whole = static_cast<std::int32_t>(upgradeLevel);
  return std::clamp(0.5f - 0.015f * static_cast<float>(whole), 0.01f, 0.5f);
}

}  // namespace

void MissileManager::Awake() { nextMissileFireTime = Time::time(); }

void MissileManager::Update() {
  if (flow::GameManager::ins->gameState != flow::GameState::Running) return;
  // A level that could not be made has no supply at all.
  const play::Level* level = play::Game::ins->level.get();
  if (!level || level->missileCount == 0) return;
  if (primaryPointerWentDown()) fireMissile();
}

void MissileManager::fireMissile() {
  const float now = Time::time();
  // Dropped, not queued.
  if (nextMissileFireTime > now) return;
  play::Game& game = *play::Game::ins;
  missileFireRate = fireInterval(game.upgradeLevel);
  // Set before the launch, so one that throws still uses up the interval.
  nextMissileFireTime = now + missileFireRate;

  const Camera& eye = flow::componentOn<Camera>(gameObject());
  projectile = game.getRandomMissile();
  launchMissile(eye, primaryPointerPosition(), projectile, game.level->getRandomMissileMaterial());

  game.OnMissileFired();
  game.startCheckLevelEnd();
  // Read after OnMissileFired, so any change that call makes to the count is seen. The string must
  // match the name registered in describe.
  if (game.level->missileCount == 0) invoke(this, "checkLevelEnd", 0.1f);
}

void MissileManager::checkLevelEnd() { play::Game::ins->checkLevelEnd(); }

BH_COMPONENT(MissileManager)

}  // namespace bh::combat
