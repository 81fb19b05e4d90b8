/*
 * Finds an object's renderer or throws MissingObject with the object's name, so callers need no
 * null check.
 */
#include "effects/EffectRenderer.h"

#include "platform/core/GameObject.h"

namespace bh::effects {

Renderer& rendererOf(const GameObject& object) {
  Renderer* renderer = object.getComponent<Renderer>();
  if (!renderer) throw MissingObject("'" + object.name() + "' has no renderer");
  return *renderer;
}

}  // namespace bh::effects
