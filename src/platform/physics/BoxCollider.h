#pragma once
#include "platform/nav/NavGeometrySource.h"
#include "platform/physics/Collider.h"

namespace bh {

// On a static object a solid box is also walkable level geometry for the navigation mesh.
class BoxCollider final : public Collider, public NavGeometrySource {
public:
  void appendNavGeometry(NavTriangles& out) const override;

  // Full edge lengths in the object's own space.
  const Vector3& size() const { return size_; }
  void setSize(const Vector3& size);

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    Collider::describe(type);
    type.field("size", &BoxCollider::size, &BoxCollider::setSize);
  }

private:
  Vector3 size_{1, 1, 1};
};

}  // namespace bh
