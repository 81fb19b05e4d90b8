#include "platform/render/DrawList.h"

#include <algorithm>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"

namespace bh {
namespace {

struct Item {
  Batch key;
  const MeshRenderer* renderer;
  float distance;
};

auto orderOf(const Batch& batch) {
  return std::make_tuple(batch.blend != BlendMode::Opaque, static_cast<int>(batch.mesh), batch.unlit, batch.castShadows,
                         batch.texture, batch.textureTransform.x, batch.textureTransform.y, batch.textureTransform.z,
                         batch.textureTransform.w);
}

bool sameBatch(const Batch& a, const Batch& b) {
  return a.blend == BlendMode::Opaque && b.blend == BlendMode::Opaque && orderOf(a) == orderOf(b);
}

Batch keyOf(const MeshRenderer& renderer) {
  const Material& material = renderer.drawnMaterial();
  Batch key;
  key.mesh = renderer.mesh;
  key.unlit = material.shader() == "Unlit";
  key.castShadows = renderer.castShadows && material.blend == BlendMode::Opaque;
  key.blend = material.blend;
  key.texture = material.mainTexture();
  key.textureTransform = {material.mainTextureScale, material.mainTextureOffset};
  return key;
}

InstanceData instanceOf(const MeshRenderer& renderer) {
  const Material& material = renderer.drawnMaterial();
  const Color color = material.color();
  return {renderer.transform().localToWorld(), {color.r, color.g, color.b, color.a},
          {material.getFloat("_Metallic"), material.getFloat("_Glossiness"), 0, 0}};
}

}  // namespace

void DrawList::build(const RenderWorld& world, const Vector3& eye) {
  instances.clear();
  batches.clear();
  std::vector<Item> items;
  items.reserve(world.renderers.size());
  for (const MeshRenderer* renderer : world.renderers) {
    if (!renderer->isActiveAndEnabled()) continue;
    Batch key = keyOf(*renderer);
    const float distance = glm::length(renderer->transform().position() - eye);
    items.push_back({key, renderer, distance});
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    const bool aClear = a.key.blend != BlendMode::Opaque, bClear = b.key.blend != BlendMode::Opaque;
    if (aClear != bClear) return bClear;
    if (aClear) return a.distance > b.distance;
    // Near to far inside a batch, so the depth test spares the pixels hidden behind.
    const auto aOrder = orderOf(a.key), bOrder = orderOf(b.key);
    return aOrder != bOrder ? aOrder < bOrder : a.distance < b.distance;
  });
  instances.reserve(items.size());
  for (const Item& item : items) {
    if (batches.empty() || !sameBatch(batches.back(), item.key)) {
      batches.push_back(item.key);
      batches.back().first = static_cast<std::uint32_t>(instances.size());
      batches.back().count = 0;
    }
    instances.push_back(instanceOf(*item.renderer));
    batches.back().count += 1;
  }
}

}  // namespace bh
