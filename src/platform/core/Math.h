#pragma once
// Vector and rotation types of the engine. Y is up, +Z forward, +X right (left-handed);
// Euler angles are degrees applied roll (Z), pitch (X), yaw (Y): q = Ry * Rx * Rz.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bh {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

namespace axis {
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 forward{0, 0, 1};
}  // namespace axis

inline Quaternion identityRotation() { return Quaternion(1, 0, 0, 0); }

// Euler angles in degrees (x = pitch, y = yaw, z = roll) to a rotation, in the engine's order.
Quaternion fromEuler(const Vector3& degrees);
// The inverse of fromEuler, each angle in [0, 360).
Vector3 toEuler(const Quaternion& rotation);

Quaternion angleAxis(float degrees, const Vector3& axis);
// The rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quaternion lookRotation(const Vector3& forward, const Vector3& up = axis::up);

}  // namespace bh
