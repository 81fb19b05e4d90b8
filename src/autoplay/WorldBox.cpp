/*
 * Reduces an object's box colliders to one axis-aligned world box and finds where a straight path,
 * seen from above, first enters such a box.
 */
#include "autoplay/WorldBox.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/BoxCollider.h"

namespace bh::autoplay {

std::optional<WorldBox> boxOf(GameObject& object) {
  std::optional<WorldBox> box;
  for (BoxCollider* collider : object.getComponents<BoxCollider>()) {
    const Vector3 half = collider->size() * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of `corner` pick the signs: 5 is binary 101, giving +x, -y, +z. All eight
      // corners are needed because a rotated collider can have its extremes at any of them.
      const Vector3 local = collider->center() + Vector3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                                         corner & 4 ? half.z : -half.z);
      const Vector3 world = object.transform().transformPoint(local);
      // Starting from the first corner keeps the world origin out of the box.
      if (!box) box = WorldBox{world, world};
      box->low = glm::min(box->low, world);
      box->high = glm::max(box->high, world);
    }
  }
  return box;
}

// The slab test on x and z.
std::optional<float> flatDistanceTo(const WorldBox& box, const Vector3& from, const Vector3& direction, float margin) {
  const Vector2 flat{direction.x, direction.z};
  const float length = glm::length(flat);
  // A vertical direction never moves sideways, so only the starting point counts.
  if (length < 1e-6f) return box.containsFlat(from, margin) ? std::optional<float>(0) : std::nullopt;
  const Vector2 unit = flat / length, start{from.x, from.z};
  const Vector2 low{box.low.x - margin, box.low.z - margin}, high{box.high.x + margin, box.high.z + margin};
  // Starting at 0 rules out boxes behind the start. With a slab from 4 to 6 and the start at 0,
  // heading +1 enters at 4; heading -1 gives -6 to -4, so `leave` falls below `enter` and there is
  // no hit.
  float enter = 0, leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(unit[axis]) < 1e-6f) {
      if (start[axis] < low[axis] || start[axis] > high[axis]) return std::nullopt;
      continue;
    }
    float near = (low[axis] - start[axis]) / unit[axis], far = (high[axis] - start[axis]) / unit[axis];
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
  }
  if (enter > leave) return std::nullopt;
  return enter;
}

}  // namespace bh::autoplay
