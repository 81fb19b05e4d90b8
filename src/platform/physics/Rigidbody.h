#pragma once
// A simulated body. The colliders on its object and on children without a body of their own make
// its shape. Dynamic bodies write their pose to the transform after each step; a transform moved
// by code carries its body before the next step.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh {

class PhysicsWorld;
struct PhysicsBody;

enum class ForceMode {
  Force,           // mass · distance / s², applied over the next step
  Acceleration,    // distance / s², whatever the mass, over the next step
  Impulse,         // mass · distance / s, at once
  VelocityChange,  // distance / s, at once, whatever the mass
};

// Discrete bodies are tested where each step leaves them, so one that moves further than its own
// size in a step can pass a thin obstacle. A Continuous body is swept along such a step and stops
// at what it meets; it costs a sweep only in the steps where it moves that far.
enum class CollisionDetection { Discrete, Continuous };

class Rigidbody final : public Behaviour {
public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void setMass(float mass);
  // Linear and angular damping per second; 0 keeps the speed.
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  // A kinematic body is moved by code only and pushes dynamic bodies out of its way.
  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool kinematic);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);
  // Mass-normalised kinetic energy below which the body may fall asleep.
  float sleepThreshold() const { return sleepThreshold_; }
  void setSleepThreshold(float threshold);
  CollisionDetection collisionDetection() const { return collisionDetection_; }
  void setCollisionDetection(CollisionDetection detection);

  Vector3 velocity() const;
  void setVelocity(const Vector3& velocity);
  // Radians per second about each world axis.
  Vector3 angularVelocity() const;
  void setAngularVelocity(const Vector3& velocity);
  // The world centre of mass: the object's position.
  Vector3 position() const;

  bool isSleeping() const;
  void wakeUp();
  void sleep();

  void addForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void addTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  // Pushes from `position` at the body's collider point nearest to it (its centre of mass when
  // the explosion is inside), scaled by 1 − distance / radius and nothing beyond the radius; the
  // direction starts `upwardsModifier` below the explosion, which lifts what it throws.
  void addExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    // Through the setters, so a value written by name reaches the Bullet body.
    type.field("mass", &Rigidbody::mass, &Rigidbody::setMass)
        .field("drag", &Rigidbody::drag, &Rigidbody::setDrag)
        .field("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag)
        .field("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
        .field("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic)
        .field("freezeRotation", &Rigidbody::freezeRotation, &Rigidbody::setFreezeRotation)
        .field("sleepThreshold", &Rigidbody::sleepThreshold, &Rigidbody::setSleepThreshold)
        .field("collisionDetection", &Rigidbody::collisionDetection, &Rigidbody::setCollisionDetection)
        .method("wakeUp", &Rigidbody::wakeUp)
        .method("isSleeping", &Rigidbody::isSleeping);
  }

private:
  friend class PhysicsWorld;
  // The Bullet body, built on demand; null while the object is inactive.
  PhysicsBody* liveBody() const;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool freezeRotation_ = false;
  float sleepThreshold_ = 0.005f;
  CollisionDetection collisionDetection_ = CollisionDetection::Discrete;
  // Kept while there is no Bullet body, and carried across a rebuild.
  Vector3 velocity_{0, 0, 0};
  Vector3 angularVelocity_{0, 0, 0};
  PhysicsWorld* world_ = nullptr;
  PhysicsBody* body_ = nullptr;
};

}  // namespace bh

BH_ENUM_NAMES(bh::CollisionDetection,
              {{"Discrete", bh::CollisionDetection::Discrete}, {"Continuous", bh::CollisionDetection::Continuous}})
