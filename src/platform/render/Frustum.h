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
  // The same for the sphere swept without end along `direction`: whether a shadow cast that way
  // can fall inside.
  bool touchesSwept(const Vector3& centre, float radius, const Vector3& direction) const;

private:
  std::array<Vector4, 6> planes_;  // xyz · p + w ≥ 0 inside, xyz of unit length
};

}  // namespace bh
