#pragma once
#include "platform/physics/Collider.h"

namespace bh {

// A sphere stays round: its radius scales by the largest of the object's scale components.
class SphereCollider final : public Collider {
public:
  float radius() const { return radius_; }
  void setRadius(float radius);

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    Collider::describe(type);
    type.field("radius", &SphereCollider::radius, &SphereCollider::setRadius);
  }

private:
  float radius_ = 0.5f;
};

}  // namespace bh
