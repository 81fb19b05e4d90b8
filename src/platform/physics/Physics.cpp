/*
 * Forwards queries and settings to the physics world of the current engine's scene. The world is
 * looked up afresh on each call, so no reference to it is kept here between calls. Layer numbers
 * are checked before they reach the layer table; a bad one is logged and changes nothing.
 */
#include "platform/physics/Physics.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace bh {
namespace {

PhysicsWorld& world() { return Engine::current().scene().service<PhysicsWorld>(); }

bool validLayer(int layer) {
  if (layer >= 0 && layer <= 31) return true;
  log::error("A layer must be between 0 and 31, not " + std::to_string(layer));
  return false;
}

}  // namespace

GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }

namespace Physics {

std::optional<RaycastHit> raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                  std::int32_t layerMask, QueryTriggers triggers) {
  return world().raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> overlapSphere(const Vector3& centre, float radius, std::int32_t layerMask,
                                     QueryTriggers triggers) {
  return world().overlapSphere(centre, radius, layerMask, triggers);
}

void ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!validLayer(layerA) || !validLayer(layerB)) return;
  PhysicsWorld& current = world();
  // The two flags have opposite senses, so unequal values mean the pair already stands as asked:
  // with ignore true and collides false the call ends here, and layersChanged runs only for a real
  // change.
  if (current.layers().collides(layerA, layerB) != ignore) return;
  current.layers().set(layerA, layerB, !ignore);
  current.layersChanged(layerA, layerB);
}

bool getIgnoreLayerCollision(int layerA, int layerB) {
  // A layer out of range is logged and reads as not ignored.
  if (!validLayer(layerA) || !validLayer(layerB)) return false;
  return !world().layers().collides(layerA, layerB);
}

Vector3 gravity() { return world().gravity(); }

void setGravity(const Vector3& gravity) {
  // The system keeps its own value beside the world's; the world is set even when no system is
  // found.
  if (auto* system = Engine::current().findSystem<PhysicsSystem>()) system->gravity = gravity;
  world().setGravity(gravity);
}

}  // namespace Physics
}  // namespace bh
