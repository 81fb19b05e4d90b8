/*
 * Resolves a renderer's material, falling back from one set in code to the file's asset and then a
 * plain default.
 */
#include "platform/render/Renderer.h"

namespace bh {

const Material& Renderer::plainMaterial() const {
  static const Material plain("Standard", {1, 1, 1, 1});
  return plain;
}

const Material& Renderer::sharedMaterial() const {
  if (shared_) return *shared_;
  if (const Material* fromFile = materialAsset.get()) return *fromFile;
  return plainMaterial();
}

Material& Renderer::material() {
  if (!own_) own_ = std::make_shared<Material>(sharedMaterial());
  return *own_;
}

void Renderer::setSharedMaterial(std::shared_ptr<const Material> material) {
  shared_ = std::move(material);
  // The own copy would otherwise keep hiding the new material; references obtained from material()
  // end here.
  own_.reset();
}

void Renderer::copyFromPrototype(const Renderer& prototype) {
  shared_ = prototype.shared_;
  own_ = prototype.own_ ? std::make_shared<Material>(*prototype.own_) : nullptr;
}

}  // namespace bh
