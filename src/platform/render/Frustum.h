#pragma once
// The clip volume of a view-projection matrix as six planes, to leave out what it cannot see:
// the camera's for drawing, the sun's box for the shadow map.
#include <array>

#include "platform/core/Math.h"

namespace bh {

class Frustum {
public:
  explicit Frustum(const Matrix4& viewProjection);
  // False only when the whole sphere lies outside one of the planes.
  bool touches(const Vector3& centre, float radius) const;

private:
  std::array<Vector4, 6> planes_;  // xyz · p + w ≥ 0 inside, xyz of unit length
};

}  // namespace bh
