/*
 * Derives the texture offset from total time instead of accumulating it, so uneven frames cause no
 * drift.
 */
#include "app/demo/DemoScroller.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace bh::demo {

void DemoScroller::Update() {
  auto* renderer = getComponent<MeshRenderer>();
  if (!renderer) throw MissingObject("DemoScroller needs a MeshRenderer on " + gameObject().name());
  // At 0.6 per second, 5 seconds give 3; changing speed midway makes the texture jump.
  renderer->material().setTextureOffset("_MainTex", speed * Time::time());
}

BH_COMPONENT(DemoScroller)

}  // namespace bh::demo
