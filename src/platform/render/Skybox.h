#pragma once
// The sky behind everything. The scene's setting wins once something sets it (a sky chosen while
// the scene runs); else a camera's own Skybox component (a level's sky on its camera); else a soft
// procedural gradient. Nothing sets the scene's sky from a file, so a fresh scene shows its
// cameras' own skies.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"

namespace bh {

class Camera;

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

// The material `camera` draws its sky with by the rule above; null for the gradient.
const Material* skyMaterial(Scene& scene, const Camera& camera);

}  // namespace bh
