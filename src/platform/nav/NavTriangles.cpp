/*
 * Appends triangles and boxes to one growing list of vertices and indices. Shapes share no
 * vertices, so each addition only has to offset its indices by the vertex count it started from.
 */
#include "platform/nav/NavGeometrySource.h"

#include <array>
#include <utility>

namespace bh {

void NavTriangles::addTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
  const auto first = static_cast<std::int32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {first, first + 1, first + 2});
}

void NavTriangles::addBox(const Matrix4& localToWorld, const Vector3& centre, const Vector3& size) {
  const Vector3 half = size * 0.5f;
  const auto first = static_cast<std::int32_t>(vertices.size());
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of the corner number picks a side: corner 5 is 1 + 4, so it lies at +x, -y, +z.
    const Vector3 local = centre + Vector3((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                                           (corner & 4) ? half.z : -half.z);
    vertices.push_back(Vector3(localToWorld * Vector4(local, 1)));
  }
  // Corner bits: 1 = +x, 2 = +y, 4 = +z. Each face as two triangles pointing outwards.
  static constexpr int faces[6][4] = {
      {2, 6, 7, 3},  // +y: cross(b - a, c - a) points up
      {0, 1, 5, 4},  // -y
      {1, 3, 7, 5},  // +x
      {0, 4, 6, 2},  // -x
      {4, 5, 7, 6},  // +z
      {0, 2, 3, 1},  // -z
  };
  // A negative determinant means the matrix mirrors the box, which would turn its faces inwards;
  // swapping two corners of each triangle turns them out again.
  const bool mirrored = glm::determinant(glm::mat3(localToWorld)) < 0;
  for (auto& face : faces) {
    for (auto triangle :
         {std::array<int, 3>{face[0], face[1], face[2]}, std::array<int, 3>{face[0], face[2], face[3]}}) {
      if (mirrored) std::swap(triangle[1], triangle[2]);
      for (int corner : triangle) indices.push_back(first + corner);
    }
  }
}

}  // namespace bh
