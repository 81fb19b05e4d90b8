/*
 * Lets game code set up and push one simulated body. Settings and velocities are stored in the
 * component first and then passed to Bullet if a body exists, so they hold while there is none.
 * Access to the body goes through liveBody(), which has the world finish queued builds before the
 * pointer is read. movable() narrows that to dynamic bodies, so forces on anything else are
 * dropped.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace bh {
namespace {

btRigidBody* movable(PhysicsBody* body) {
  return body && body->motion == BodyMotion::Dynamic ? body->rigid() : nullptr;
}

}  // namespace

Rigidbody::~Rigidbody() {
  if (world_) world_->rigidbodyDisabled(*this);
}

void Rigidbody::OnEnable() { gameObject().scene().service<PhysicsWorld>().rigidbodyEnabled(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->rigidbodyDisabled(*this);
}

PhysicsBody* Rigidbody::liveBody() const {
  if (!world_) return nullptr;
  // Must run before body_ is read, since a queued build may be what creates the body. Callers
  // still have to test the result for null.
  world_->buildPending();
  return body_;
}

// Settings ---------------------------------------------------------------------------------------

#define BH_RIGIDBODY_SETTER(name, member, type)                       \
  void Rigidbody::name(type value) {                                  \
    member = value;                                                   \
    if (PhysicsBody* body = liveBody()) world_->applySettings(*body); \
  }
// The field is written before liveBody() is called, so a body built by that very call can already
// use the new value. Without a body the setter only stores.
BH_RIGIDBODY_SETTER(setMass, mass_, float)
BH_RIGIDBODY_SETTER(setDrag, drag_, float)
BH_RIGIDBODY_SETTER(setAngularDrag, angularDrag_, float)
BH_RIGIDBODY_SETTER(setUseGravity, useGravity_, bool)
BH_RIGIDBODY_SETTER(setFreezeRotation, freezeRotation_, bool)
BH_RIGIDBODY_SETTER(setSleepThreshold, sleepThreshold_, float)
BH_RIGIDBODY_SETTER(setCollisionDetection, collisionDetection_, CollisionDetection)
#undef BH_RIGIDBODY_SETTER

void Rigidbody::setKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  if (world_) {
    // The new flag is already stored when queued builds are flushed, and the flush comes before
    // the world is told of the change of kind.
    world_->buildPending();
    world_->rigidbodyKindChanged(*this);
  }
}

// Motion -----------------------------------------------------------------------------------------

Vector3 Rigidbody::velocity() const {
  PhysicsBody* body = liveBody();
  return body && body->rigid() ? fromBullet(body->rigid()->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const Vector3& velocity) {
  velocity_ = velocity;
  // Without a dynamic body the velocity just stays in the field. Bullet does not wake a sleeping
  // body when its velocity is set, hence activate().
  if (btRigidBody* rigid = movable(liveBody())) {
    rigid->setLinearVelocity(toBullet(velocity));
    rigid->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  PhysicsBody* body = liveBody();
  return body && body->rigid() ? fromBullet(body->rigid()->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& velocity) {
  angularVelocity_ = velocity;
  if (btRigidBody* rigid = movable(liveBody())) {
    // Bullet applies the angular factor to torques but not in this setter, so it is multiplied in
    // here; an axis with factor 0 gets no spin.
    rigid->setAngularVelocity(toBullet(velocity) * rigid->getAngularFactor());
    rigid->activate(true);
  }
}

Vector3 Rigidbody::position() const { return transform().position(); }

bool Rigidbody::isSleeping() const {
  PhysicsBody* body = liveBody();
  return body && body->object->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
  if (btRigidBody* rigid = movable(liveBody())) rigid->activate(true);
}

void Rigidbody::sleep() {
  if (btRigidBody* rigid = movable(liveBody())) {
    // Both speeds are cleared so the body does not resume its old motion when something wakes it.
    rigid->setLinearVelocity(btVector3(0, 0, 0));
    rigid->setAngularVelocity(btVector3(0, 0, 0));
    rigid->setActivationState(ISLAND_SLEEPING);
  }
}

// Forces -----------------------------------------------------------------------------------------

void Rigidbody::addForce(const Vector3& force, ForceMode mode) {
  btRigidBody* rigid = movable(liveBody());
  if (!rigid) return;
  const btVector3 amount = toBullet(force);
  const btScalar mass = rigid->getMass();
  // Bullet takes forces and impulses, so the two modes that ignore mass multiply by it first: an
  // acceleration of 3 on mass 2 becomes a force of 6.
  switch (mode) {
    case ForceMode::Force: rigid->applyCentralForce(amount); break;
    case ForceMode::Acceleration: rigid->applyCentralForce(amount * mass); break;
    case ForceMode::Impulse: rigid->applyCentralImpulse(amount); break;
    case ForceMode::VelocityChange: rigid->applyCentralImpulse(amount * mass); break;
  }
  rigid->activate(true);
}

void Rigidbody::addRelativeForce(const Vector3& force, ForceMode mode) {
  addForce(transform().transformDirection(force), mode);
}

void Rigidbody::addTorque(const Vector3& torque, ForceMode mode) {
  btRigidBody* rigid = movable(liveBody());
  if (!rigid) return;
  const btVector3 amount = toBullet(torque);
  // Acceleration and velocity change ignore the inertia: turn them into torque through it.
  const btMatrix3x3 inertia = rigid->getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force: rigid->applyTorque(amount); break;
    case ForceMode::Acceleration: rigid->applyTorque(inertia * amount); break;
    case ForceMode::Impulse: rigid->applyTorqueImpulse(amount); break;
    case ForceMode::VelocityChange:
      rigid->setAngularVelocity(rigid->getAngularVelocity() + amount * rigid->getAngularFactor());
      break;
  }
  rigid->activate(true);
}

void Rigidbody::addForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  btRigidBody* rigid = movable(liveBody());
  if (!rigid) return;
  const btVector3 amount = toBullet(force);
  // Bullet wants the lever arm from the centre of mass, not a world point: a push at x = 2 on a
  // body centred at x = 1.5 gives 0.5.
  const btVector3 offset = toBullet(position) - rigid->getCenterOfMassPosition();
  const btScalar mass = rigid->getMass();
  switch (mode) {
    case ForceMode::Force: rigid->applyForce(amount, offset); break;
    case ForceMode::Acceleration: rigid->applyForce(amount * mass, offset); break;
    case ForceMode::Impulse: rigid->applyImpulse(amount, offset); break;
    case ForceMode::VelocityChange: rigid->applyImpulse(amount * mass, offset); break;
  }
  rigid->activate(true);
}

void Rigidbody::addExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  PhysicsBody* body = liveBody();
  if (!movable(body)) return;
  const Vector3 centre = fromBullet(body->rigid()->getCenterOfMassPosition());
  Vector3 nearest = centre;
  float distance = glm::length(centre - position);
  for (Collider* collider : body->colliders) {
    const Vector3 point = collider->closestPoint(position);
    const float reach = glm::length(point - position);
    // The first collider replaces the centre of mass even when its point is further away; later
    // ones must be strictly nearer. The centre remains only for a body without colliders.
    if (reach < distance || collider == body->colliders.front()) {
      nearest = point;
      distance = reach;
    }
  }
  if (radius > 0 && distance > radius) return;
  if (distance <= 0) nearest = centre;  // the explosion is inside the body
  // A radius of 0 or less means no limit and full force. With radius 4, a distance of 1 gives 0.75
  // and a distance of 4 gives 0.
  const float falloff = radius > 0 ? 1 - distance / radius : 1;
  const Vector3 from = position - Vector3(0, upwardsModifier, 0);
  // The modifier bends only the direction, as the distance was measured from the true position.
  // With modifier 1, a point one unit sideways is pushed along (1, 1, 0).
  const Vector3 towards = nearest - from;
  const float length = glm::length(towards);
  // The points coincide for a blast at the centre of mass with no modifier, and dividing by that
  // length would give NaN.
  if (!(length > 0)) return;
  addForceAtPosition(towards / length * (force * falloff), nearest, mode);
}

BH_COMPONENT(Rigidbody)

}  // namespace bh
