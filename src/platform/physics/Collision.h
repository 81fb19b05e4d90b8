#pragma once
// What a contact callback is told. The pointers stay valid for the whole frame (objects are
// removed only at its end); the Collision itself only during the call.
#include <vector>

#include "platform/core/Math.h"

namespace bh {

class Collider;
class Rigidbody;
class GameObject;

struct ContactPoint {
  Vector3 point{0, 0, 0};
  // Points away from the other collider, towards the one being told.
  Vector3 normal{0, 1, 0};
  // Negative while the shapes overlap.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // its body; null for static scenery
  GameObject* gameObject = nullptr;  // the other collider's object
  // The other body's velocity minus this one's, taken before the step that made the contact.
  Vector3 relativeVelocity{0, 0, 0};
  std::vector<ContactPoint> contacts;
};

}  // namespace bh
