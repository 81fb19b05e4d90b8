#include "platform/physics/PhysicsSystem.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace bh {

void LayerMatrix::set(int a, int b, bool collide) {
  const std::uint32_t bitA = 1u << index(a), bitB = 1u << index(b);
  if (collide) {
    rows_[index(a)] |= bitB;
    rows_[index(b)] |= bitA;
  } else {
    rows_[index(a)] &= ~bitB;
    rows_[index(b)] &= ~bitA;
  }
}

void PhysicsSystem::fixedStep(Engine& engine) {
  // A scene without colliders or bodies has no world and nothing to step.
  if (auto* world = engine.scene().findService<PhysicsWorld>()) world->step(engine, engine.clock().fixedDeltaTime);
}

void PhysicsSystem::sceneUnloading(Engine&, Scene& scene) {
  if (auto* world = scene.findService<PhysicsWorld>()) world->close();
}

}  // namespace bh
