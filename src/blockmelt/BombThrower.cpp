/*
 * Turns a primary press into a thrown bomb. Update filters the press and hands its pixel to
 * throwAt, which spawns the bomb, gives it the aimed velocity and counts it. The allowance lives
 * in GlobalLogic and the count here, so throwsLeft is their difference, and reaching 0 starts the
 * controller's level end.
 */
#include "blockmelt/BombThrower.h"

#include <algorithm>

#include "blockmelt/GlobalLogic.h"
#include "blockmelt/LevelLayout.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/Pointer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenThrow.h"

namespace bh::blockmelt {

void BombThrower::Update() {
  const GlobalLogic* logic = GlobalLogic::Instance.get();
  if (!logic || !mayThrow(*logic) || !primaryPointerWentDown()) return;
  const Vector2 pixel = primaryPointerPosition();
  if (LevelLayout::onHud(pixel, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))) return;
  throwAt(pixel);
}

std::int32_t BombThrower::throwsLeft() const {
  const GlobalLogic* logic = GlobalLogic::Instance.get();
  return logic ? std::max(logic->throws - thrown, 0) : 0;
}

bool BombThrower::mayThrow(const GlobalLogic& logic) const {
  return !logic.inGameMenu && !logic.finished && throwsLeft() > 0;
}

void BombThrower::throwAt(Vector2 pixel) {
  GlobalLogic& logic = *GlobalLogic::Instance;
  // Repeats Update's test for callers that come here directly.
  if (!mayThrow(logic)) return;
  Camera* eye = Camera::main();
  if (!eye) throw MissingObject("BombThrower: the level has no main camera to throw from");
  const ScreenThrow aim = throwThrough(*eye, pixel, speedFactor);
  GameObject& made = instantiate(bomb, aim.start, eye->transform().rotation());
  Rigidbody* body = made.getComponent<Rigidbody>();
  if (!body) {
    // The instance is already in the scene, so it is removed before the error leaves; the failed
    // throw is not counted.
    destroy(made);
    throw MissingObject("BombThrower: the bomb template '" + bomb.name() + "' has no rigid body on its root");
  }
  body->setVelocity(aim.velocity);
  destroy(made, bombLifetime);
  thrown += 1;
  // Must follow the count: with 4 allowed, the fourth throw leaves 0 here, and mayThrow refuses
  // later ones.
  if (throwsLeft() == 0) logic.FinishedLevel();
}

BH_COMPONENT(BombThrower)

}  // namespace bh::blockmelt
