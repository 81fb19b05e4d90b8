#pragma once
// The sky behind everything. A camera's own Skybox component wins; else the scene's setting; else
// a soft procedural gradient.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"

namespace bh {

class Skybox : public Behaviour {
public:
  Asset<Material> material;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("material", &Skybox::material);
  }
};

class RenderSettings final : public SceneService {
public:
  explicit RenderSettings(Scene&) {}
  // The settings of the engine's loaded scene.
  static RenderSettings& current();

  Asset<Material> skybox;
};

}  // namespace bh
