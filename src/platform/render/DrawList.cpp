/*
 * Turns the scene's renderers into sorted batches and per-instance data for instanced drawing.
 * Each pass culls renderers by bounding sphere, gives the survivors a Batch as sorting key, and
 * hands them to fill(), which sorts them and starts a new batch where the key changes. The main
 * pass chooses its point lights first, because the light masks in the keys are indices into that
 * choice. The shadow pass uses the same path with keys that hold the mesh alone.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"

namespace bh {
namespace {

// Opaque sorts first because false is less than true. The fields listed here are the ones that
// split opaque batches, so a new Batch field that affects drawing belongs here too; first and
// count are results and stay out.
auto orderOf(const Batch& batch) {
  return std::make_tuple(batch.blend != BlendMode::Opaque, static_cast<int>(batch.mesh), batch.unlit, batch.castShadows,
                         batch.pointLights, batch.texture, batch.textureTransform.x, batch.textureTransform.y,
                         batch.textureTransform.z, batch.textureTransform.w);
}

// Two transparent items do not match even with equal keys, which gives each its own batch and
// preserves their far-to-near order.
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

// The radius of the sphere around the mesh's origin that holds all its vertices.
float meshRadius(MeshShape shape) {
  // Worked out once, on the first call. The six slots are indexed by the MeshShape value, so a
  // shape beyond the sixth needs a larger array.
  static const auto radii = [] {
    std::array<float, 6> result{};
    for (std::size_t i = 0; i < result.size(); ++i)
      for (const Vertex& vertex : primitiveMesh(static_cast<MeshShape>(i)).vertices)
        result[i] = std::max(result[i], glm::length(vertex.position));
    return result;
  }();
  return radii[static_cast<std::size_t>(shape)];
}

struct Bounds {
  Vector3 centre;
  float radius;
};

Bounds boundsOf(const MeshRenderer& renderer) {
  const Matrix4& model = renderer.transform().localToWorld();
  // The first three columns are the object's axes in world space, and their lengths are its scale.
  // The longest one counts: scales 1, 3 and 2 turn a mesh radius of 0.5 into 1.5.
  const float scale =
      std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
  return {Vector3(model[3]), meshRadius(renderer.mesh) * scale};
}

// The lights whose range reaches the bounding sphere; the others add nothing to the renderer.
std::uint32_t pointLightsOn(const Bounds& bounds, const std::vector<const Light*>& lights) {
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < lights.size(); ++i) {
    const float reach = lights[i]->range + bounds.radius;
    const Vector3 offset = lights[i]->transform().position() - bounds.centre;
    // Squared lengths are compared to avoid a square root. Lights 0 and 2 in reach give mask 5;
    // the 32-bit mask suffices because choosePointLights() keeps at most eight.
    if (glm::dot(offset, offset) < reach * reach) mask |= 1u << i;
  }
  return mask;
}

InstanceData instanceOf(const MeshRenderer& renderer) {
  const Material& material = renderer.drawnMaterial();
  const Color color = material.color();
  return {renderer.transform().localToWorld(),
          {color.r, color.g, color.b, color.a},
          {material.getFloat("_Metallic"), material.getFloat("_Glossiness"), 0, 0}};
}

}  // namespace

void DrawList::choosePointLights(const RenderWorld& world, const Vector3& eye) {
  pointLights.clear();
  for (const Light* light : world.lights)
    if (light->type == LightType::Point && light->isActiveAndEnabled() && light->intensity > 0 && light->range > 0)
      pointLights.push_back(light);
  auto weight = [&](const Light* light) {
    const float distance = glm::length(light->transform().position() - eye);
    // The 1 keeps the weight finite for a light at the eye. Intensity 2 at distance 1 weighs 1,
    // while intensity 5 at distance 3 weighs 0.5, so the dimmer but nearer light goes first.
    return light->intensity / (1 + distance * distance);
  };
  // Stable, so lights of equal weight keep their order in world.lights when the list is cut.
  std::stable_sort(pointLights.begin(), pointLights.end(),
                   [&](const Light* a, const Light* b) { return weight(a) > weight(b); });
  if (pointLights.size() > maximumPointLights) pointLights.resize(maximumPointLights);
}

void DrawList::build(const RenderWorld& world, const Vector3& eye, const Frustum* view) {
  choosePointLights(world, eye);
  std::vector<Item> items;
  items.reserve(world.renderers.size());
  for (const MeshRenderer* renderer : world.renderers) {
    if (!renderer->isActiveAndEnabled()) continue;
    const Bounds bounds = boundsOf(*renderer);
    if (view && !view->touches(bounds.centre, bounds.radius)) continue;
    Batch key = keyOf(*renderer);
    // Unlit renderers keep mask 0, so passing lights do not split their batches.
    if (!key.unlit) key.pointLights = pointLightsOn(bounds, pointLights);
    items.push_back({key, renderer, glm::length(bounds.centre - eye)});
  }
  fill(items);
}

void DrawList::buildCasters(const RenderWorld& world, const Vector3& eye, const Frustum& light, const Frustum& view,
                            const Vector3& sunForward) {
  pointLights.clear();
  std::vector<Item> items;
  items.reserve(world.renderers.size());
  for (const MeshRenderer* renderer : world.renderers) {
    // keyOf() clears castShadows for materials that are not opaque, so those are skipped here as
    // well.
    if (!renderer->isActiveAndEnabled() || !keyOf(*renderer).castShadows) continue;
    const Bounds bounds = boundsOf(*renderer);
    // The second test sweeps the sphere along the sun's direction, so an object outside the view
    // still counts if its shadow can fall inside.
    if (!light.touches(bounds.centre, bounds.radius) || !view.touchesSwept(bounds.centre, bounds.radius, sunForward))
      continue;
    // Depth alone is drawn, so only the mesh tells casters apart.
    Batch key;
    key.mesh = renderer->mesh;
    items.push_back({key, renderer, glm::length(bounds.centre - eye)});
  }
  fill(items);
}

void DrawList::fill(std::vector<Item>& items) {
  instances.clear();
  batches.clear();
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    const bool aClear = a.key.blend != BlendMode::Opaque, bClear = b.key.blend != BlendMode::Opaque;
    if (aClear != bClear) return bClear;
    // Transparent items ignore the key and sort by distance alone, farthest first, so nearer ones
    // blend over those behind.
    if (aClear) return a.distance > b.distance;
    // Near to far inside a batch, so the depth test spares the pixels hidden behind.
    const auto aOrder = orderOf(a.key), bOrder = orderOf(b.key);
    return aOrder != bOrder ? aOrder < bOrder : a.distance < b.distance;
  });
  instances.reserve(items.size());
  for (const Item& item : items) {
    // Sorting has put equal opaque keys side by side, so comparing with the last batch is enough.
    // Keys A, A, B give batches with first 0, count 2 and first 2, count 1.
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
