/*
 * Records where an object has been as timestamped points and turns the living ones into a ribbon.
 * LateUpdate adds and expires points; ribbonPoints then reads them without changing them, newest
 * first.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/RenderWorld.h"

namespace bh {

const Material& TrailRenderer::plainMaterial() const {
  static const Material plain = [] {
    Material material("Unlit", {1, 1, 1, 1});
    material.blend = BlendMode::Transparent;
    return material;
  }();
  return plain;
}

void TrailRenderer::OnEnable() { gameObject().scene().service<RenderWorld>().trails.enter(this); }
void TrailRenderer::OnDisable() { gameObject().scene().service<RenderWorld>().trails.leave(this); }

void TrailRenderer::LateUpdate() { record(Time::timeAsDouble()); }

// Points are appended in time order, so expiry only looks at the front. It runs before the
// `emitting` check so that a stopped trail still fades away.
void TrailRenderer::record(double now) {
  while (!points_.empty() && now - points_.front().born >= time) points_.pop_front();
  if (!emitting) return;
  const Vector3 at = transform().position();
  if (!points_.empty()) {
    const Vector3 moved = at - points_.back().position;
    if (glm::dot(moved, moved) < minVertexDistance * minVertexDistance) return;
  }
  points_.push_back({at, now});
}

void TrailRenderer::ribbonPoints(double now, std::vector<RibbonPoint>& out) const {
  out.clear();
  // The floor keeps the division below finite when `time` is zero.
  const float life = std::max(time, 1e-6f);
  // The head follows the object between recorded points, so the trail never lags behind it.
  if (emitting && !points_.empty()) {
    const Vector3 head = transform().position();
    const Vector3 gap = head - points_.back().position;
    if (glm::dot(gap, gap) > 1e-12f) out.push_back({head, 0});
  }
  for (auto point = points_.rbegin(); point != points_.rend(); ++point) {
    const double age = now - point->born;
    // Later points in this walk are older still, so the first expired one ends it.
    if (age >= life) break;
    // With a `time` of 2, a point 0.5 seconds old sits at 0.25 along the ribbon.
    out.push_back({point->position, static_cast<float>(age) / life});
  }
  if (out.size() < 2) out.clear();
}

RibbonStyle TrailRenderer::ribbonStyle() const {
  return {startWidth, endWidth, startColor, endColor, drawnMaterial().color()};
}

BH_COMPONENT(TrailRenderer)

}  // namespace bh
