/*
 * Chooses the sky material for a camera and exposes the loaded scene's sky setting.
 */
#include "platform/render/Skybox.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace bh {

RenderSettings& RenderSettings::current() { return Engine::current().scene().service<RenderSettings>(); }

const Material* skyMaterial(Scene& scene, const Camera& camera) {
  if (auto* settings = scene.findService<RenderSettings>())
    if (const Material* chosen = settings->skybox.get()) return chosen;
  // An enabled Skybox whose material is unset also gives null, so the gradient is drawn.
  if (auto* own = camera.getComponent<Skybox>(); own && own->isActiveAndEnabled()) return own->material.get();
  return nullptr;
}

BH_COMPONENT(Skybox)

}  // namespace bh
