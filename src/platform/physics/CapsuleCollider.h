#pragma once
#include <cstdint>

#include "platform/physics/Collider.h"

namespace bh {

// A capsule along one of the object's axes; the radius scales by the larger of the other two
// scale components, the height by the scale along the axis.
class CapsuleCollider final : public Collider {
public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  // End to end, caps included; never less than the diameter.
  float height() const { return height_; }
  void setHeight(float height);
  // 0 = x, 1 = y, 2 = z.
  std::int32_t direction() const { return direction_; }
  void setDirection(std::int32_t direction);

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    Collider::describe(type);
    type.field("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
        .field("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
        .field("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
  }

private:
  float radius_ = 0.5f;
  float height_ = 2;
  std::int32_t direction_ = 1;
};

}  // namespace bh
