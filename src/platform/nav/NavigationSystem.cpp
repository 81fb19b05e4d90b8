/*
 * Finds the running engine's navigation, if any, and advances the current scene's agents by the
 * fixed time step; scenes without a navigation world are skipped.
 */
#include "platform/nav/NavigationSystem.h"

#include "platform/core/Engine.h"
#include "platform/nav/NavWorld.h"

namespace bh {

NavigationSystem* NavigationSystem::find() {
  Engine* engine = Engine::currentOrNull();
  return engine ? engine->findSystem<NavigationSystem>() : nullptr;
}

void NavigationSystem::fixedStep(Engine& engine) {
  if (NavWorld* world = engine.scene().findService<NavWorld>()) world->step(engine.clock().fixedDeltaTime);
}

}  // namespace bh
