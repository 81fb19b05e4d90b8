/*
 * Puts the light on its scene's RenderWorld list when it is enabled and takes it off when it is
 * disabled.
 */
#include "platform/render/Light.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace bh {

void Light::OnEnable() { gameObject().scene().service<RenderWorld>().lights.enter(this); }
void Light::OnDisable() { gameObject().scene().service<RenderWorld>().lights.leave(this); }

BH_COMPONENT(Light)

}  // namespace bh
