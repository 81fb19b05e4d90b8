#pragma once
// The geometry of trails and lines: a strip through points that turns its face to the eye, its
// width and colour going from the start values at the first point to the end values at the last.
// Pure arithmetic, so it is tested without a GPU; the drawing backend uploads what it makes.
#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

namespace bh {

struct RibbonPoint {
  Vector3 position;
  float along = 0;  // 0 at the start (a trail's head) to 1 at the end (its tail)
};

struct RibbonStyle {
  float startWidth = 1;
  float endWidth = 1;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  Color tint{1, 1, 1, 1};  // the material's colour, multiplying the others
};

// Laid out as the ribbon shader's vertex attributes expect.
struct RibbonVertex {
  Vector3 position;
  Vector2 uv;     // u runs along the ribbon (0 at the start, 1 at the end), v across it (0 or 1)
  Vector4 color;  // as authored (sRGB), like particle colours
};

// Appends two triangles for each segment between neighbouring points, plus one segment back to
// the first point when `loop` is set, and returns how many vertices it appended (six a segment).
// Fewer than two points make nothing. The strip is `width` across at each point, at right angles
// to both the path and the direction to `eye`.
std::size_t appendRibbon(const RibbonPoint* points, std::size_t count, bool loop, const RibbonStyle& style,
                         const Vector3& eye, std::vector<RibbonVertex>& out);

// The sphere around every vertex of that ribbon, for culling.
struct RibbonBounds {
  Vector3 centre{0, 0, 0};
  float radius = 0;
};
RibbonBounds ribbonBounds(const RibbonPoint* points, std::size_t count, const RibbonStyle& style);

}  // namespace bh
