#pragma once
// Walkable level geometry handed to the navigation mesh builder. A navigation component on a static
// object offers its triangles here; the physics colliders are read by ColliderGeometry instead,
// since physics lies below navigation and knows nothing of it.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace bh {

// World-space triangles. A face is seen from the side where cross(b - a, c - a) points: a floor's
// triangles point up, the faces under it point down and are not walked on.
struct NavTriangles {
  std::vector<Vector3> vertices;
  std::vector<std::int32_t> indices;  // three per triangle

  void addTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
  // An axis-aligned box of `size` around `centre` in the space `localToWorld` maps from; a mirroring
  // transform keeps the faces pointing outwards.
  void addBox(const Matrix4& localToWorld, const Vector3& centre, const Vector3& size);
  std::size_t triangleCount() const { return indices.size() / 3; }
};

class NavGeometrySource {
public:
  virtual ~NavGeometrySource() = default;
  virtual void appendNavGeometry(NavTriangles& out) const = 0;
};

}  // namespace bh
