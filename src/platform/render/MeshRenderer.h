#pragma once
// Draws one of the primitive meshes with a material at its object's transform.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace bh {

class MeshRenderer : public Behaviour {
public:
  MeshShape mesh = MeshShape::Box;
  Asset<Material> materialAsset;  // the file's "material"
  bool castShadows = true;

  // This renderer's own material: a copy of the shared one, made on first use, so that what game
  // code changes through it (a block's colour, a belt's offset) changes this renderer only.
  Material& material();
  bool hasOwnMaterial() const { return own_ != nullptr; }
  // The material that renderers without their own copy share; code may set one it made.
  const Material& sharedMaterial() const;
  void setSharedMaterial(std::shared_ptr<const Material> material);
  // What is drawn: the own copy, else the shared material, else plain white Standard.
  const Material& drawnMaterial() const { return own_ ? *own_ : sharedMaterial(); }
  // An instance of a template draws what the template's renderer was given in code: its shared
  // material, and a copy of its own one (so the instances still change only themselves).
  void copyFromPrototype(const MeshRenderer& prototype);

  void OnEnable() override;
  void OnDisable() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("mesh", &MeshRenderer::mesh)
        .field("material", &MeshRenderer::materialAsset)
        .field("castShadows", &MeshRenderer::castShadows);
  }

private:
  std::shared_ptr<const Material> shared_;
  std::shared_ptr<Material> own_;
};

}  // namespace bh
