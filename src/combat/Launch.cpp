#include "combat/Launch.h"

#include <string>

#include "combat/Missile.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Screen.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenThrow.h"
#include "presentation/SoundManager.h"

namespace bh::combat {
namespace {

// Degrees turned and world x speed added by a press in an outer quarter of the screen.
constexpr float steeringTurn = 20;
constexpr float steeringPush = 2;

template <class T>
T& onRoot(const Template& missile, const char* what) {
  T* found = missile.getComponent<T>();
  if (!found) throw MissingObject("The missile template '" + missile.name + "' has no " + what + " on its root");
  return *found;
}

// -1 for the left quarter, +1 for the right one, 0 between them and on either boundary.
int steeringSide(float x) {
  const int width = Screen::width();
  if (x < width / 2 - width / 4) return -1;
  if (x > width / 4 + width / 2) return 1;
  return 0;
}

void steer(Transform& transform, Rigidbody& body, float x) {
  const int side = steeringSide(x);
  if (side == 0) return;
  transform.setEulerAngles(transform.eulerAngles() + Vector3(0, side * steeringTurn, 0));
  Vector3 velocity = body.velocity();
  velocity.x += side * steeringPush;
  body.setVelocity(velocity);
}

}  // namespace

GameObject& launchMissile(const Camera& eye, Vector2 pointer, const Asset<Template>& missile,
                          const Asset<Material>& material) {
  const Template& source = missile.require();
  const float speedFactor = onRoot<Missile>(source, "Missile").velocity;
  onRoot<Rigidbody>(source, "rigid body");
  // On the template, so the instance made below carries it.
  onRoot<MeshRenderer>(source, "mesh renderer").setSharedMaterial(material.shared());

  const ScreenThrow aim = throwThrough(eye, pointer, speedFactor);
  const float pitch = toEuler(source.root.rotation).x;

  GameObject& instance = instantiate(missile, aim.start, eye.transform().rotation());
  Transform& transform = instance.transform();
  const Vector3 heading = transform.eulerAngles();
  transform.setEulerAngles({pitch, heading.y, heading.z});
  Rigidbody& body = *instance.getComponent<Rigidbody>();
  body.setVelocity(aim.velocity);
  steer(transform, body, pointer.x);

  presentation::SoundManager& sounds = *presentation::SoundManager::ins;
  sounds.playSound(sounds.missileFireSound, 1.0f);
  return instance;
}

}  // namespace bh::combat
