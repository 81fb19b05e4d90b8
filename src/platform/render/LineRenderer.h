#pragma once
// A strip through a list of points that faces the camera: a beam, a rope, an outline. Its width
// and colour go from the start values at the first point to the end values at the last, by the
// share of the line's length.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/render/Ribbon.h"

namespace bh {

class LineRenderer : public Renderer {
public:
  std::vector<Vector3> positions;
  bool useWorldSpace = true;  // false: the positions are in the object's own space
  float startWidth = 1;
  float endWidth = 1;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  bool loop = false;  // joins the last point back to the first

  int positionCount() const { return static_cast<int>(positions.size()); }
  void setPosition(int index, const Vector3& position) { positions.at(static_cast<std::size_t>(index)) = position; }

  // The points in world space with their share of the length. Replaces `out`'s contents.
  void ribbonPoints(std::vector<RibbonPoint>& out) const;
  RibbonStyle ribbonStyle() const;

  void OnEnable() override;
  void OnDisable() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("positions", &LineRenderer::positions)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("startColor", &LineRenderer::startColor)
        .field("endColor", &LineRenderer::endColor)
        .field("material", &Renderer::materialAsset)
        .field("loop", &LineRenderer::loop);
  }

protected:
  const Material& plainMaterial() const override;
};

}  // namespace bh
