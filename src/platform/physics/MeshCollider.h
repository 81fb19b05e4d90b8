#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace bh {

// A triangle mesh for level geometry. It collides as static scenery or on a kinematic body; a
// moving (dynamic) body cannot carry one, and one put there is left out with an error.
class MeshCollider final : public Collider {
public:
  // Vertices in the object's own space; three indices per triangle.
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<std::int32_t>& triangles() const { return triangles_; }
  void setMesh(std::vector<Vector3> vertices, std::vector<std::int32_t> triangles);
  void setVertices(std::vector<Vector3> vertices);
  void setTriangles(std::vector<std::int32_t> triangles);

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    Collider::describe(type);
    type.field("vertices", &MeshCollider::vertices, &MeshCollider::setVertices)
        .field("triangles", &MeshCollider::triangles, &MeshCollider::setTriangles);
  }

private:
  std::vector<Vector3> vertices_;
  std::vector<std::int32_t> triangles_;
};

}  // namespace bh
