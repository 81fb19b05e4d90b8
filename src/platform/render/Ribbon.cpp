#include "platform/render/Ribbon.h"

#include <algorithm>
#include <cmath>

namespace bh {
namespace {

Vector4 colorAt(const RibbonStyle& style, float along) {
  const Color& a = style.startColor;
  const Color& b = style.endColor;
  const Color& tint = style.tint;
  return {(a.r + (b.r - a.r) * along) * tint.r, (a.g + (b.g - a.g) * along) * tint.g,
          (a.b + (b.b - a.b) * along) * tint.b, (a.a + (b.a - a.a) * along) * tint.a};
}

// Half the strip's width at one point, along the side direction.
struct Edge {
  Vector3 left, right;
  Vector4 color;
  float along;
};

// At right angles to the path and the view; where the two are parallel (looking down the path),
// the previous side, else any side.
Vector3 sideAt(const Vector3& tangent, const Vector3& toEye, const Vector3& previous) {
  const Vector3 side = glm::cross(tangent, toEye);
  const float length = glm::length(side);
  if (length > 1e-6f) return side / length;
  if (glm::dot(previous, previous) > 0) return previous;
  const Vector3 other = glm::cross(tangent, std::abs(tangent.y) < 0.9f ? axis::up : axis::right);
  const float otherLength = glm::length(other);
  return otherLength > 1e-6f ? other / otherLength : axis::right;
}

void appendQuad(const Edge& from, const Edge& to, float toAlong, std::vector<RibbonVertex>& out) {
  const RibbonVertex a{from.left, {from.along, 0}, from.color};
  const RibbonVertex b{from.right, {from.along, 1}, from.color};
  const RibbonVertex c{to.left, {toAlong, 0}, to.color};
  const RibbonVertex d{to.right, {toAlong, 1}, to.color};
  out.insert(out.end(), {a, b, c, c, b, d});
}

}  // namespace

std::size_t appendRibbon(const RibbonPoint* points, std::size_t count, bool loop, const RibbonStyle& style,
                         const Vector3& eye, std::vector<RibbonVertex>& out) {
  if (count < 2) return 0;
  const std::size_t before = out.size();
  Vector3 side(0, 0, 0);
  Edge first{}, previous{};
  for (std::size_t i = 0; i < count; ++i) {
    const Vector3& at = points[i].position;
    // The path's direction through the point: from its neighbours, wrapping round a loop.
    const std::size_t back = i > 0 ? i - 1 : (loop ? count - 1 : 0);
    const std::size_t ahead = i + 1 < count ? i + 1 : (loop ? 0 : count - 1);
    side = sideAt(points[ahead].position - points[back].position, eye - at, side);
    const float along = std::clamp(points[i].along, 0.0f, 1.0f);
    const float half = 0.5f * (style.startWidth + (style.endWidth - style.startWidth) * along);
    const Edge edge{at - side * half, at + side * half, colorAt(style, along), along};
    if (i == 0) first = edge;
    else appendQuad(previous, edge, edge.along, out);
    previous = edge;
  }
  // The closing segment ends on the first point's edge, with the end's colour and u = 1.
  if (loop) {
    Edge closing = first;
    closing.color = colorAt(style, 1);
    appendQuad(previous, closing, 1, out);
  }
  return out.size() - before;
}

RibbonBounds ribbonBounds(const RibbonPoint* points, std::size_t count, const RibbonStyle& style) {
  if (count == 0) return {};
  Vector3 low = points[0].position, high = points[0].position;
  for (std::size_t i = 1; i < count; ++i) {
    low = glm::min(low, points[i].position);
    high = glm::max(high, points[i].position);
  }
  const float halfWidth = 0.5f * std::max(std::abs(style.startWidth), std::abs(style.endWidth));
  return {(low + high) * 0.5f, glm::length(high - low) * 0.5f + halfWidth};
}

}  // namespace bh
