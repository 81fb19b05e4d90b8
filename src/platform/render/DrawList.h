#pragma once
// One frame's drawing, worked out without a GPU: the renderers grouped into batches that share a
// mesh and everything of the material but its colour and surface numbers, which travel per
// instance. A batch is one instanced draw call. Transparent renderers come last, far to near,
// one per batch so that they blend in order. Renderers are also grouped by the point lights that
// reach them, so most pixels are shaded without any point light.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace bh {

class Frustum;
class Light;
class MeshRenderer;
class RenderWorld;

// The point lights drawn at most, the brightest near the eye first.
constexpr int maximumPointLights = 8;

// The per-instance data the shaders read, laid out as the vertex attributes expect.
struct InstanceData {
  Matrix4 model;
  Vector4 color;    // as authored (sRGB); the shader converts
  Vector4 surface;  // _Metallic, _Glossiness, 0, 0
};

struct Batch {
  MeshShape mesh = MeshShape::Box;
  bool unlit = false;
  bool castShadows = true;
  BlendMode blend = BlendMode::Opaque;
  const Texture* texture = nullptr;
  Vector4 textureTransform{1, 1, 0, 0};  // scale x, y, offset x, y
  std::uint32_t pointLights = 0;         // bit i: DrawList::pointLights[i] reaches an object here
  std::uint32_t first = 0;               // into DrawList::instances
  std::uint32_t count = 0;
};

struct DrawList {
  std::vector<InstanceData> instances;
  std::vector<Batch> batches;
  std::vector<const Light*> pointLights;  // at most maximumPointLights

  // `eye` orders the renderers; those whose bounding sphere is outside `view` are left out.
  void build(const RenderWorld& world, const Vector3& eye, const Frustum* view = nullptr);
  // The shadow casters inside the sun's box whose shadow, cast along `sunForward`, can fall in
  // `view`; batched by mesh alone.
  void buildCasters(const RenderWorld& world, const Vector3& eye, const Frustum& light, const Frustum& view,
                    const Vector3& sunForward);

private:
  struct Item {
    Batch key;
    const MeshRenderer* renderer;
    float distance;
  };
  void choosePointLights(const RenderWorld& world, const Vector3& eye);
  void fill(std::vector<Item>& items);
};

}  // namespace bh
