#pragma once
// Draws one of the primitive meshes with a material at its object's transform.
#include "platform/core/ComponentRegistry.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace bh {

class MeshRenderer : public Renderer {
public:
  MeshShape mesh = MeshShape::Box;
  bool castShadows = true;

  void OnEnable() override;
  void OnDisable() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("mesh", &MeshRenderer::mesh)
        .field("material", &Renderer::materialAsset)
        .field("castShadows", &MeshRenderer::castShadows);
  }
};

}  // namespace bh
