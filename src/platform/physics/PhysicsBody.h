#pragma once
// Private to physics/: one Bullet collision object and what it stands for. A rigid body's solid
// colliders share one body; static colliders and triggers each get their own.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeFactory.h"

namespace bh {

class Collider;
class Transform;

enum class BodyMotion { Static, Kinematic, Dynamic };

struct AppliedSettings {
  float mass = -1, drag = -1, angularDrag = -1, sleepThreshold = -1;
  bool useGravity = true, freezeRotation = false;
  CollisionDetection collisionDetection = CollisionDetection::Discrete;
  float sweptRadius = 0;  // for the shapes as they are; negative once they change
};

struct PhysicsBody {
  std::uint64_t id = 0;
  // For a solid body, the rigid body it simulates; for a trigger, the one it rides on.
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;  // the pose the body follows and, when dynamic, writes
  std::vector<Collider*> colliders;
  std::vector<ColliderShape> shapes;  // one per collider, same order
  bool trigger = false;
  bool compound = false;  // shapes sit in compoundShape at offsets from the body's pose
  BodyMotion motion = BodyMotion::Static;
  int layer = 0;
  std::unique_ptr<btCompoundShape> compoundShape;
  std::unique_ptr<btCollisionObject> object;
  AppliedSettings applied;
  Vector3 velocityBeforeStep{0, 0, 0};
  bool sweptStop = false;       // a sweep stopped it in the last step: velocityBeforeStep is kept
  bool heard = true;            // refreshed before each step
  bool sweepWarned = false;     // told once that it cannot be swept
  Vector3 pointScale{1, 1, 1};  // set when its single shape was resized before this step
  std::size_t index = 0;        // in the world's list

  btRigidBody* rigid() const { return btRigidBody::upcast(object.get()); }
  bool solidWithBody() const { return rigidbody && !trigger; }
};

}  // namespace bh
