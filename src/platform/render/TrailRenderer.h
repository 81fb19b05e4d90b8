#pragma once
// A ribbon behind a moving object that fades with age: each frame, after the object has moved, a
// new point where it has gone at least `minVertexDistance` from the last one; points older than
// `time` drop off. The strip runs from the object (the head: start width and colour) to the
// oldest point (the tail: end width and colour), by each point's share of `time`.
#include <deque>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/render/Ribbon.h"

namespace bh {

class TrailRenderer : public Renderer {
public:
  float time = 1;  // seconds a point lives
  float startWidth = 1;
  float endWidth = 0;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;
  bool emitting = true;  // when off, no new points and the head stays; the old ones age out

  // Forgets every point.
  void clear() { points_.clear(); }
  int positionCount() const { return static_cast<int>(points_.size()); }
  Vector3 position(int index) const { return points_[static_cast<std::size_t>(index)].position; }

  // The points to draw at `now`, head first; none unless there are two. Replaces `out`'s contents.
  void ribbonPoints(double now, std::vector<RibbonPoint>& out) const;
  RibbonStyle ribbonStyle() const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("time", &TrailRenderer::time)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("startColor", &TrailRenderer::startColor)
        .field("endColor", &TrailRenderer::endColor)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .field("material", &Renderer::materialAsset)
        .field("emitting", &TrailRenderer::emitting)
        .method("clear", &TrailRenderer::clear);
  }

protected:
  const Material& plainMaterial() const override;

private:
  struct Point {
    Vector3 position;
    double born;
  };
  void record(double now);
  std::deque<Point> points_;  // oldest first
};

}  // namespace bh
