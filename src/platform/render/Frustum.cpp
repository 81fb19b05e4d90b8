#include "platform/render/Frustum.h"

#include <glm/gtc/matrix_access.hpp>

namespace bh {

Frustum::Frustum(const Matrix4& viewProjection) {
  // Clip space keeps −w ≤ x, y, z ≤ w; each bound is a plane in world space.
  const Vector4 w = glm::row(viewProjection, 3);
  for (int axis = 0; axis < 3; ++axis) {
    const Vector4 row = glm::row(viewProjection, axis);
    planes_[static_cast<std::size_t>(axis * 2)] = w + row;
    planes_[static_cast<std::size_t>(axis * 2 + 1)] = w - row;
  }
  for (Vector4& plane : planes_) plane /= glm::length(Vector3(plane));
}

bool Frustum::touches(const Vector3& centre, float radius) const {
  for (const Vector4& plane : planes_)
    if (glm::dot(Vector3(plane), centre) + plane.w < -radius) return false;
  return true;
}

bool Frustum::touchesSwept(const Vector3& centre, float radius, const Vector3& direction) const {
  // Outside a plane and heading away from it (or along it), the sweep never comes back in.
  for (const Vector4& plane : planes_)
    if (glm::dot(Vector3(plane), centre) + plane.w < -radius && glm::dot(Vector3(plane), direction) <= 0) return false;
  return true;
}

}  // namespace bh
