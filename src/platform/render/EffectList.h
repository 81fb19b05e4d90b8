#pragma once
// One frame's effects, worked out without a GPU: the particle systems, trails and lines in view,
// far to near so that nearer ones blend over farther ones, with the ribbons' vertices built.
// Neighbouring ribbons that share a texture, its transform and a blend are one draw.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Ribbon.h"

namespace bh {

class Frustum;
class ParticleSystem;
class RenderWorld;

struct EffectDraw {
  const ParticleSystem* particles = nullptr;  // null: ribbon vertices
  const Texture* texture = nullptr;
  Vector4 textureTransform{1, 1, 0, 0};  // scale x, y, offset x, y
  BlendMode blend = BlendMode::Transparent;
  std::uint32_t first = 0;  // into EffectList::ribbonVertices
  std::uint32_t count = 0;
};

// Effects draw unlit and always blend: by adding light when the material (or a particle system's
// `additive`) says so, else by alpha, so an Opaque material's alpha still fades a trail's tail.
struct EffectList {
  std::vector<EffectDraw> draws;
  std::vector<RibbonVertex> ribbonVertices;
  int ribbons = 0;  // trails and lines drawn

  // `now` is the game clock that trails age by; what lies outside `view` is left out.
  void build(const RenderWorld& world, const Vector3& eye, const Vector3& forward, double now,
             const Frustum* view = nullptr);

private:
  struct Item {
    float depth;
    const ParticleSystem* particles;
    const Material* material;
    RibbonStyle style;
    std::uint32_t firstPoint, pointCount;
    bool loop;
  };
  void addRibbon(const Material& material, const RibbonStyle& style, bool loop, std::size_t firstPoint,
                 const Vector3& eye, const Vector3& forward, const Frustum* view);
  std::vector<Item> items_;
  std::vector<RibbonPoint> points_;
  std::vector<RibbonPoint> scratch_;
};

}  // namespace bh
