#include "combat/Bonus.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace bh::combat {
namespace {

constexpr float turnUnit = 60;  // degrees per second per unit of rotationSpeed
// World units per second along the camera's right and up while flying away.
constexpr float sidewaysSpeed = 10;
constexpr float upwardSpeed = 50;
// Above this height a flying bonus is out of the picture.
constexpr float goneHeight = 20;

}  // namespace

void Bonus::Start() {
  pickupAnimation = false;
  if (randomRotation) transform().rotate({0, Random::range(-turnUnit, turnUnit), 0});
}

void Bonus::Update() {
  transform().rotate({0, Time::deltaTime() * rotationSpeed * turnUnit, 0});
  if (pickupAnimation) flyAway();
}

void Bonus::flyAway() {
  Camera* camera = Camera::main();
  if (!camera) throw MissingObject("There is no main camera for the bonus to fly away from");
  const float step = Time::deltaTime();
  transform().translate(camera->transform().right() * sidewaysSpeed * step);
  transform().translate(camera->transform().up() * upwardSpeed * step);
  if (transform().position().y > goneHeight) destroy(gameObject());
}

BH_COMPONENT(Bonus)

}  // namespace bh::combat
