/*
 * Launches a missile on each new press while the game runs and missiles remain, with no minimum
 * interval between launches. The game supplies the missile and material and is told of the launch
 * afterwards.
 */
#include "combat/MouseOrbit.h"

#include "combat/Launch.h"
#include "flow/GameManager.h"
#include "flow/ScreenObjects.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/DelayedCalls.h"
#include "play/Game.h"

namespace bh::combat {

void MouseOrbit::Awake() { Instance = this; }

void MouseOrbit::Start() {
  cachedTransform = &transform();
  const Vector3 angles = transform().eulerAngles();
  // The axes cross over: x takes the angle about the y axis, and y the angle about the x axis.
  x = angles.y;
  y = angles.x;
}

void MouseOrbit::Update() {
  if (!primaryPointerWentDown()) return;
  if (flow::GameManager::ins->gameState != flow::GameState::Running) return;
  // A level that could not be made has no supply at all.
  if (!play::Game::ins->level || play::Game::ins->getMissileCount() < 1) return;
  launch();
}

void MouseOrbit::launch() {
  play::Game& game = *play::Game::ins;
  const Camera& eye = flow::componentOn<Camera>(gameObject());
  projectile = game.getRandomMissile();
  launchMissile(eye, primaryPointerPosition(), projectile, game.getRandomMissileMateriak());

  // Reached only if launchMissile did not throw, so a failed launch is not reported as fired.
  game.OnMissileFired();
  game.startCheckLevelEnd();
  if (game.getMissileCount() == 0) invoke(this, "checkLevelEnd", 0.1f);
}

void MouseOrbit::checkLevelEnd() { play::Game::ins->checkLevelEnd(); }

BH_COMPONENT(MouseOrbit)

}  // namespace bh::combat
