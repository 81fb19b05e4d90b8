/*
 * Lists the line in its scene's RenderWorld while it is enabled, and turns its positions into
 * world-space points that carry their share of the line's length. The style adds the drawn
 * material's colour to the line's own.
 */
#include "platform/render/LineRenderer.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace bh {

const Material& LineRenderer::plainMaterial() const {
  static const Material plain = [] {
    Material material("Unlit", {1, 1, 1, 1});
    material.blend = BlendMode::Transparent;
    return material;
  }();
  return plain;
}

void LineRenderer::OnEnable() { gameObject().scene().service<RenderWorld>().lines.enter(this); }
void LineRenderer::OnDisable() { gameObject().scene().service<RenderWorld>().lines.leave(this); }

void LineRenderer::ribbonPoints(std::vector<RibbonPoint>& out) const {
  out.clear();
  if (positions.size() < 2) return;
  const Matrix4& toWorld = transform().localToWorld();
  float length = 0;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const Vector3 at = useWorldSpace ? positions[i] : Vector3(toWorld * Vector4(positions[i], 1));
    if (i > 0) length += glm::length(at - out.back().position);
    // Holds the running length for now; the last loop turns it into a share. A looped unit square
    // ends with 0, 0.25, 0.5 and 0.75.
    out.push_back({at, length});
  }
  // A loop's closing segment is part of its length.
  if (loop) length += glm::length(out.front().position - out.back().position);
  // When all the points coincide the length is 0, and every share becomes 0 instead of dividing by
  // it.
  const float scale = length > 0 ? 1 / length : 0;
  for (RibbonPoint& point : out) point.along *= scale;
}

RibbonStyle LineRenderer::ribbonStyle() const {
  return {startWidth, endWidth, startColor, endColor, drawnMaterial().color()};
}

BH_COMPONENT(LineRenderer)

}  // namespace bh
