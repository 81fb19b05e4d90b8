#pragma once
// The renderer an effect behaviour animates or hides: its object's own, whatever kind it is.
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace bh::effects {

// Throws MissingObject (the step stops and the engine logs it) when the object has none.
Renderer& rendererOf(const GameObject& object);

}  // namespace bh::effects
