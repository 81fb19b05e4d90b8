#include "platform/core/Math.h"

#include <cmath>

namespace bh {
namespace {

float wrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

}  // namespace

Quaternion angleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion fromEuler(const Vector3& degrees) {
  return angleAxis(degrees.y, axis::up) * angleAxis(degrees.x, axis::right) * angleAxis(degrees.z, axis::forward);
}

Vector3 toEuler(const Quaternion& rotation) {
  // Read the angles off the matrix of Ry * Rx * Rz: its third column is the rotated forward and
  // its second row carries sin(pitch) and the roll terms.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw, roll;
  if (std::abs(sinPitch) < 0.99999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: yaw and roll turn about the same axis, so put it all in yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0;
  }
  return {wrapDegrees(glm::degrees(pitch)), wrapDegrees(glm::degrees(yaw)), wrapDegrees(glm::degrees(roll))};
}

Quaternion lookRotation(const Vector3& forward, const Vector3& up) {
  const float length = glm::length(forward);
  if (length < 1e-6f) return identityRotation();
  const Vector3 f = forward / length;
  Vector3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? axis::up : axis::right, f);
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);
  return glm::normalize(glm::quat_cast(basis));
}

}  // namespace bh
