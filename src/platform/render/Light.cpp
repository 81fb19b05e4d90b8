#include "platform/render/Light.h"
#include "platform/assets/FieldCodec.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace bh {

void Light::OnEnable() { RenderWorld::enter(gameObject().scene().service<RenderWorld>().lights, this); }
void Light::OnDisable() { RenderWorld::leave(gameObject().scene().service<RenderWorld>().lights, this); }

BH_COMPONENT(Light)

}  // namespace bh
