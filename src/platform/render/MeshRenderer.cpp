#include "platform/render/MeshRenderer.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace bh {

const Material& MeshRenderer::sharedMaterial() const {
  static const Material plain("Standard", {1, 1, 1, 1});
  if (shared_) return *shared_;
  if (const Material* fromFile = materialAsset.get()) return *fromFile;
  return plain;
}

Material& MeshRenderer::material() {
  if (!own_) own_ = std::make_shared<Material>(sharedMaterial());
  return *own_;
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<const Material> material) {
  shared_ = std::move(material);
  own_.reset();
}

void MeshRenderer::copyFromPrototype(const MeshRenderer& prototype) {
  shared_ = prototype.shared_;
  own_ = prototype.own_ ? std::make_shared<Material>(*prototype.own_) : nullptr;
}

void MeshRenderer::OnEnable() { gameObject().scene().service<RenderWorld>().renderers.enter(this); }
void MeshRenderer::OnDisable() { gameObject().scene().service<RenderWorld>().renderers.leave(this); }

BH_COMPONENT(MeshRenderer)

}  // namespace bh
