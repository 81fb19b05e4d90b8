/*
 * Copies vectors, rotations and poses component by component, without changing axes or units.
 */
#pragma once
// Private to physics/: conversions between the engine's maths and Bullet's.
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace bh {

inline btVector3 toBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 fromBullet(const btVector3& v) {
  // Bullet's scalar is double in double-precision builds, hence the explicit narrowing.
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion toBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion fromBullet(const btQuaternion& q) {
  // The engine's constructor takes w first, Bullet's takes it last.
  return Quaternion(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                    static_cast<float>(q.z()));
}
inline btTransform toBullet(const Vector3& position, const Quaternion& rotation) {
  // btTransform wants the rotation before the position.
  return btTransform(toBullet(rotation), toBullet(position));
}

}  // namespace bh
