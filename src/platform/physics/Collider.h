#pragma once
// The shape a body collides with. A collider joins the rigid body on its own object or the nearest
// one above it; without one it is static scenery. Sizes are in the object's own space, so a
// collider grows and shrinks with its transform's scale, also when code rescales it every step.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh {

class Rigidbody;
class PhysicsWorld;
struct PhysicsBody;

class Collider : public Behaviour {
public:
  ~Collider() override;

  // A trigger reports overlaps (OnTrigger*) and pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool trigger);
  // Offset of the shape in the object's own space.
  const Vector3& center() const { return center_; }
  void setCenter(const Vector3& center);

  // The rigid body this collider moves with; null for static scenery.
  Rigidbody* attachedRigidbody() const;
  // The point of the collider nearest `point` in world space; `point` itself when it lies inside.
  Vector3 closestPoint(const Vector3& point) const;

  void OnEnable() override;
  void OnDisable() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    // Through the setters, so a value written by name rebuilds the shape.
    type.field("isTrigger", &Collider::isTrigger, &Collider::setTrigger)
        .field("center", &Collider::center, &Collider::setCenter);
  }

protected:
  // A size or kind changed after the collider joined the world: its body is rebuilt.
  void shapeChanged();

private:
  friend class PhysicsWorld;
  friend class ContactReport;
  bool isTrigger_ = false;
  Vector3 center_{0, 0, 0};
  PhysicsWorld* world_ = nullptr;
  PhysicsBody* body_ = nullptr;
  int shapeIndex_ = -1;          // in its body's shapes
  std::uint64_t id_ = 0;         // registration order; keeps contact reports deterministic
  std::uint64_t buildPass_ = 0;  // the world's build pass that last took it
};

}  // namespace bh
