/*
 * Collects particle systems, trails and lines into one list, sorts it from far to near and turns
 * it into draws. Ribbon points are gathered in the shared points_ buffer and become vertices only
 * after sorting, so the vertices lie in drawing order and neighbouring ribbons can share a draw.
 * The buffers are cleared at the start of each build and refilled.
 */
#include "platform/render/EffectList.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Frustum.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TrailRenderer.h"

namespace bh {
namespace {

// A ribbon is drawn blended in every case: an Opaque material is treated as Transparent.
BlendMode ribbonBlend(const Material& material) {
  return material.blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Transparent;
}

bool sameDraw(const EffectDraw& a, const EffectDraw& b) {
  return !a.particles && !b.particles && a.texture == b.texture && a.textureTransform == b.textureTransform &&
         a.blend == b.blend;
}

}  // namespace

void EffectList::addRibbon(const Material& material, const RibbonStyle& style, bool loop, std::size_t firstPoint,
                           const Vector3& eye, const Vector3& forward, const Frustum* view) {
  // The ribbon's points must be the last ones in points_. The count relies on that, and so does
  // the resize below, which discards a rejected ribbon without touching earlier ones.
  const std::size_t count = points_.size() - firstPoint;
  const RibbonBounds bounds = ribbonBounds(points_.data() + firstPoint, count, style);
  if (count < 2 || (view && !view->touches(bounds.centre, bounds.radius))) {
    points_.resize(firstPoint);
    return;
  }
  items_.push_back({glm::dot(bounds.centre - eye, forward), nullptr, &material, style,
                    static_cast<std::uint32_t>(firstPoint), static_cast<std::uint32_t>(count), loop});
}

void EffectList::build(const RenderWorld& world, const Vector3& eye, const Vector3& forward, double now,
                       const Frustum* view) {
  items_.clear();
  points_.clear();
  draws.clear();
  ribbonVertices.clear();
  ribbons = 0;
  for (const ParticleSystem* system : world.particleSystems)
    if (system->isActiveAndEnabled() && system->particleCount() > 0)
      items_.push_back(
          {glm::dot(system->transform().position() - eye, forward), system, &system->drawnMaterial(), {}, 0, 0, false});
  for (const TrailRenderer* trail : world.trails) {
    if (!trail->isActiveAndEnabled()) continue;
    trail->ribbonPoints(now, scratch_);
    // An index is kept, not a pointer, because later insertions may move the buffer.
    const std::size_t first = points_.size();
    points_.insert(points_.end(), scratch_.begin(), scratch_.end());
    addRibbon(trail->drawnMaterial(), trail->ribbonStyle(), false, first, eye, forward, view);
  }
  for (const LineRenderer* line : world.lines) {
    if (!line->isActiveAndEnabled()) continue;
    line->ribbonPoints(scratch_);
    const std::size_t first = points_.size();
    points_.insert(points_.end(), scratch_.begin(), scratch_.end());
    addRibbon(line->drawnMaterial(), line->ribbonStyle(), line->loop, first, eye, forward, view);
  }
  if (items_.empty()) return;

  // Depth is measured along the viewing direction. At equal depth the stable sort keeps the order
  // of collection: particles, trails, then lines.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  for (const Item& item : items_) {
    EffectDraw draw;
    draw.particles = item.particles;
    draw.texture = item.material->mainTexture();
    draw.textureTransform = {item.material->mainTextureScale, item.material->mainTextureOffset};
    draw.blend = item.particles ? item.particles->drawnBlend() : ribbonBlend(*item.material);
    if (!item.particles) {
      // Taken before appendRibbon() adds to the buffer, so it marks where this ribbon's vertices
      // start.
      draw.first = static_cast<std::uint32_t>(ribbonVertices.size());
      draw.count = static_cast<std::uint32_t>(
          appendRibbon(points_.data() + item.firstPoint, item.pointCount, item.loop, item.style, eye, ribbonVertices));
      ribbons += 1;
      // Merging only with the last draw keeps the depth order, and the vertices are already
      // adjacent. Ribbons of 12 and 18 vertices become one draw of 30, while ribbons still counts
      // 2.
      if (!draws.empty() && sameDraw(draws.back(), draw)) {
        draws.back().count += draw.count;
        continue;
      }
    }
    draws.push_back(draw);
  }
}

}  // namespace bh
