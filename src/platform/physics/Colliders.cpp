// The collider shapes: their setters and their registration.
#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace bh {

void BoxCollider::setSize(const Vector3& size) {
  // Writing the same size again ends here and costs no rebuild.
  if (size == size_) return;
  size_ = size;
  shapeChanged();
}

void SphereCollider::setRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  if (height == height_) return;
  height_ = height;
  shapeChanged();
}

void CapsuleCollider::setDirection(std::int32_t direction) {
  // Clamped before the comparison: 5 becomes 2, and a capsule already at 2 is left alone.
  direction = std::clamp(direction, 0, 2);
  if (direction == direction_) return;
  direction_ = direction;
  shapeChanged();
}

void MeshCollider::setMesh(std::vector<Vector3> vertices, std::vector<std::int32_t> triangles) {
  // Both lists change before the single shapeChanged call, so the world is not told of new
  // vertices beside old triangles. Nothing is compared, so even identical data counts as a change.
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  shapeChanged();
}

void MeshCollider::setVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  shapeChanged();
}

void MeshCollider::setTriangles(std::vector<std::int32_t> triangles) {
  triangles_ = std::move(triangles);
  shapeChanged();
}

// A collider type registered here but missing from physicsTypes in ContactReport.cpp would count
// there as a possible listener, and its contacts would be tracked for nobody.
BH_COMPONENT(BoxCollider)
BH_COMPONENT(SphereCollider)
BH_COMPONENT(CapsuleCollider)
BH_COMPONENT(MeshCollider)

}  // namespace bh
