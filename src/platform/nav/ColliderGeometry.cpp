/*
 * Tells box and mesh colliders apart by their dynamic type and appends their triangles in world
 * space; triggers and other shapes add nothing and return false.
 */
#include "platform/nav/ColliderGeometry.h"

#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"

namespace bh {
namespace {

void appendMesh(const MeshCollider& mesh, NavTriangles& out) {
  const Matrix4& toWorld = mesh.transform().localToWorld();
  const auto& vertices = mesh.vertices();
  const auto& triangles = mesh.triangles();
  const auto count = static_cast<std::int32_t>(vertices.size());
  // An incomplete last triple is dropped: with 7 indices, only the triangles at 0 and 3 are read.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const std::int32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // Must come before vertices is indexed; a bad index costs only its own triangle.
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    // The centre is a local offset, so it is added before the matrix applies.
    auto world = [&](std::int32_t index) { return Vector3(toWorld * Vector4(vertices[index] + mesh.center(), 1)); };
    out.addTriangle(world(a), world(b), world(c));
  }
}

}  // namespace

bool appendColliderGeometry(const Collider& collider, NavTriangles& out) {
  if (collider.isTrigger()) return false;
  if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    out.addBox(box->transform().localToWorld(), box->center(), box->size());
    return true;
  }
  if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
    appendMesh(*mesh, out);
    return true;
  }
  return false;
}

}  // namespace bh
