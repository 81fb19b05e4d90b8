#pragma once
#include "platform/physics/Collider.h"

namespace bh {

// A box around `center`. On a static object navigation reads it as level geometry too.
class BoxCollider final : public Collider {
public:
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
