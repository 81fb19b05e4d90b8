#pragma once
// The world-space box around an object's box colliders, as the eye judges a volume it can see the
// edges of (a conveyor's bin, the trigger under it).
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace bh::autoplay {

struct WorldBox {
  Vector3 low{0, 0, 0}, high{0, 0, 0};

  Vector3 centre() const { return (low + high) * 0.5f; }
  bool containsFlat(const Vector3& point, float margin) const {
    return point.x >= low.x - margin && point.x <= high.x + margin && point.z >= low.z - margin &&
           point.z <= high.z + margin;
  }
};

// Over every box collider on the object itself (none: no box).
std::optional<WorldBox> boxOf(GameObject& object);

// Where a point moving along `direction` from `from` first comes over the box, seen from above with
// `margin` added around it: the distance along the direction, or none when it passes beside it.
std::optional<float> flatDistanceTo(const WorldBox& box, const Vector3& from, const Vector3& direction, float margin);

}  // namespace bh::autoplay
