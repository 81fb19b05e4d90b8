/*
 * Lists the renderer in its scene's RenderWorld while it is enabled; disabling it takes it off the
 * same list.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace bh {

void MeshRenderer::OnEnable() { gameObject().scene().service<RenderWorld>().renderers.enter(this); }
void MeshRenderer::OnDisable() { gameObject().scene().service<RenderWorld>().renderers.leave(this); }

BH_COMPONENT(MeshRenderer)

}  // namespace bh
