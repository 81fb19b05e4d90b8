#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace bh {
namespace {

// Bullet needs a positive mass for a moving body.
constexpr float smallestMass = 1e-4f;
// Bullet reads a motion threshold of 0 as "never sweep".
constexpr float smallestSweptRadius = 1e-3f;

// Damping per second as Bullet applies it: v *= (1 − d)^dt, so that v falls as e^(−drag·t).
btScalar damping(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

btScalar sleepSpeed(float threshold) { return std::sqrt(2.0f * std::max(threshold, 0.0f)); }

// Clears a transform's change mark. Its world matrix is brought up to date first, so a later
// change of a parent marks it again (marks stop at transforms whose matrix is already stale).
void consume(Transform& transform) {
  if (!transform.hasChanged()) return;
  if (!transform.children().empty()) transform.localToWorld();
  transform.clearChanged();
}

// How far a point on a collider's surface moves, per axis of its own space, when its scale goes
// from `before` to `after`: a sphere grows evenly by its largest scale component.
Vector3 surfaceScale(const Collider& collider, const Vector3& before, const Vector3& after) {
  auto ratio = [](float now, float then) { return std::abs(then) > 1e-12f ? std::abs(now) / std::abs(then) : 1.0f; };
  if (dynamic_cast<const SphereCollider*>(&collider)) {
    auto largest = [](const Vector3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); };
    return Vector3(ratio(largest(after), largest(before)));
  }
  return {ratio(after.x, before.x), ratio(after.y, before.y), ratio(after.z, before.z)};
}

bool sameTransform(const btTransform& a, const btTransform& b) {
  constexpr btScalar tolerance = 1e-6f;
  return (a.getOrigin() - b.getOrigin()).length2() < tolerance * tolerance &&
         std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1) < tolerance;
}

}  // namespace

bool PhysicsWorld::Filter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  auto* object0 = static_cast<btCollisionObject*>(proxy0->m_clientObject);
  auto* object1 = static_cast<btCollisionObject*>(proxy1->m_clientObject);
  auto* body0 = static_cast<PhysicsBody*>(object0->getUserPointer());
  auto* body1 = static_cast<PhysicsBody*>(object1->getUserPointer());
  return body0 && body1 && world->pairAllowed(*body0, *body1);
}

PhysicsWorld::PhysicsWorld(Scene&)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(
          std::make_unique<SweptWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get())) {
  filter_.world = this;
  dynamics_->getPairCache()->setOverlapFilterCallback(&filter_);
  Vector3 gravity{0, -9.81f, 0};
  if (Engine* engine = Engine::currentOrNull())
    if (auto* system = engine->findSystem<PhysicsSystem>()) {
      layers_ = &system->layers();
      gravity = system->gravity;
    }
  dynamics_->setGravity(toBullet(gravity));
}

PhysicsWorld::~PhysicsWorld() {
  // The scene's objects went first and took their bodies with them; this is for safety only.
  // Bodies closed out of Bullet are only dropped.
  while (!bodies_.empty()) removeBody(*bodies_.back(), false);
}

bool PhysicsWorld::pairAllowed(const PhysicsBody& a, const PhysicsBody& b) const {
  if (a.rigidbody && a.rigidbody == b.rigidbody) return false;  // parts of one body
  if (!layers_->collides(a.layer, b.layer)) return false;
  if (a.trigger || b.trigger) return a.rigidbody || b.rigidbody;
  return a.motion == BodyMotion::Dynamic || b.motion == BodyMotion::Dynamic;
}

// Registration --------------------------------------------------------------------------------

void PhysicsWorld::colliderEnabled(Collider& collider) {
  collider.world_ = this;
  if (collider.id_ == 0) collider.id_ = nextColliderId_++;
  if (!collider.body_) pendingColliders_.emplace_back(collider);
}

void PhysicsWorld::colliderDisabled(Collider& collider) {
  if (collider.body_) removeBody(*collider.body_, true);
}

void PhysicsWorld::colliderDestroyed(Collider& collider) {
  colliderDisabled(collider);
  contacts_.forget(collider);
  collider.world_ = nullptr;
}

void PhysicsWorld::colliderChanged(Collider& collider) {
  if (collider.body_) removeBody(*collider.body_, true);
}

void PhysicsWorld::rigidbodyEnabled(Rigidbody& rigidbody) {
  rigidbody.world_ = this;
  // Colliders below it that were scenery or part of a body further up now belong to it.
  for (Collider* collider : rigidbody.gameObject().getComponentsInChildren<Collider>())
    if (collider->body_) removeBody(*collider->body_, true);
  if (!rigidbody.body_) pendingRigidbodies_.emplace_back(rigidbody);
}

void PhysicsWorld::rigidbodyDisabled(Rigidbody& rigidbody) {
  if (rigidbody.body_) removeBody(*rigidbody.body_, true);
  // Triggers riding on it find their new owner.
  auto riding = riders_.find(&rigidbody);
  if (riding == riders_.end()) return;
  const std::vector<PhysicsBody*> riders = std::move(riding->second);
  riders_.erase(riding);
  for (PhysicsBody* rider : riders) removeBody(*rider, true);
}

void PhysicsWorld::rigidbodyKindChanged(Rigidbody& rigidbody) { regroup(rigidbody); }

void PhysicsWorld::regroup(Rigidbody& rigidbody) {
  if (rigidbody.body_) removeBody(*rigidbody.body_, true);
  else pendingRigidbodies_.emplace_back(rigidbody);
  // A collider its old kind could not carry (a mesh on a dynamic body) may fit the new one.
  for (Collider* collider : rigidbody.gameObject().getComponentsInChildren<Collider>())
    if (!collider->body_ && !collider->isTrigger() && collider->isActiveAndEnabled() &&
        ownerOf(*collider) == &rigidbody)
      pendingColliders_.emplace_back(*collider);
  buildPending();
}

Rigidbody* PhysicsWorld::ownerOf(const Collider& collider) const {
  for (Transform* at = &collider.transform(); at; at = at->parent())
    for (auto& component : at->gameObject().components())
      if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get()); rigidbody && rigidbody->isActiveAndEnabled())
        return rigidbody;
  return nullptr;
}

void PhysicsWorld::buildPending() {
  if (pendingColliders_.empty() && pendingRigidbodies_.empty()) return;
  auto colliders = std::move(pendingColliders_);
  auto rigidbodies = std::move(pendingRigidbodies_);
  pendingColliders_.clear();
  pendingRigidbodies_.clear();
  if (closing_) return;

  // Bodies are built in the order their first collider registered, so a scene's bodies enter
  // Bullet in the order the scene made them.
  struct Item {
    Rigidbody* owner;  // null for scenery
    bool trigger;
    std::vector<Collider*> colliders;
  };
  std::vector<Item> items;
  std::unordered_map<const Rigidbody*, std::size_t> groups;  // a rigid body's solid item
  const std::uint64_t pass = ++buildPass_;
  auto groupOf = [&](Rigidbody& owner) -> Item& {
    auto [found, added] = groups.try_emplace(&owner, items.size());
    if (!added) return items[found->second];
    Item& item = items.emplace_back(Item{&owner, false, {}});
    // A body built earlier is rebuilt with its old colliders and the new ones.
    if (PhysicsBody* existing = owner.body_) {
      item.colliders = existing->colliders;
      for (Collider* collider : item.colliders) collider->buildPass_ = pass;
      removeBody(*existing, false);
    }
    return item;
  };
  for (auto& reference : colliders) {
    Collider* collider = reference.get();
    if (!collider || collider->body_ || collider->buildPass_ == pass || !collider->isActiveAndEnabled()) continue;
    Rigidbody* owner = ownerOf(*collider);
    if (collider->isTrigger() || !owner) {
      collider->buildPass_ = pass;
      items.push_back(Item{owner, collider->isTrigger(), {collider}});
      continue;
    }
    Item& group = groupOf(*owner);
    if (collider->buildPass_ == pass) continue;  // it was on the old body just taken over
    collider->buildPass_ = pass;
    group.colliders.push_back(collider);
  }
  for (auto& reference : rigidbodies) {
    Rigidbody* rigidbody = reference.get();
    if (rigidbody && !rigidbody->body_ && rigidbody->isActiveAndEnabled()) groupOf(*rigidbody);
  }
  for (Item& item : items) build(item.trigger || item.owner ? item.owner : nullptr, item.colliders, item.trigger);
}

// Bodies ---------------------------------------------------------------------------------------

btTransform PhysicsWorld::colliderPose(const Collider& collider) const {
  const Transform& transform = collider.transform();
  return toBullet(transform.transformPoint(collider.center()), transform.rotation());
}

btTransform PhysicsWorld::bodyPose(const PhysicsBody& body) const {
  if (body.solidWithBody()) return toBullet(body.transform->position(), body.transform->rotation());
  return colliderPose(*body.colliders.front());
}

btTransform PhysicsWorld::childPose(const PhysicsBody& body, const Collider& collider) const {
  return bodyPose(body).inverse() * colliderPose(collider);
}

void PhysicsWorld::build(Rigidbody* owner, const std::vector<Collider*>& colliders, bool trigger) {
  auto made = std::make_unique<PhysicsBody>();
  PhysicsBody& body = *made;
  body.id = nextBodyId_++;
  body.rigidbody = owner;
  body.trigger = trigger;
  body.motion = !owner                              ? BodyMotion::Static
                : (trigger || owner->isKinematic()) ? BodyMotion::Kinematic
                                                    : BodyMotion::Dynamic;
  body.transform = (owner && !trigger) ? &owner->transform() : &colliders.front()->transform();
  body.layer = body.transform->gameObject().layer();
  adoptShapes(body, colliders);
  if (body.colliders.empty() && !body.solidWithBody()) return;

  btCollisionShape& shape = collisionShape(body);
  if (trigger) addTrigger(body, shape);
  else addRigid(body, shape);
  if (body.solidWithBody()) owner->body_ = &body;
  if (body.trigger && owner) riders_[owner].push_back(&body);
  body.index = bodies_.size();
  bodies_.push_back(std::move(made));
}

void PhysicsWorld::adoptShapes(PhysicsBody& body, const std::vector<Collider*>& colliders) {
  for (Collider* collider : colliders) {
    ColliderShape shape = buildShape(*collider, collider->transform().lossyScale());
    if (!shape.shape) continue;
    if (shape.concave && body.motion == BodyMotion::Dynamic) {
      log::error("The mesh collider of '" + collider->gameObject().name() +
                 "' cannot move with a dynamic rigid body; it is left out");
      continue;
    }
    collider->body_ = &body;
    collider->shapeIndex_ = static_cast<int>(body.shapes.size());
    body.colliders.push_back(collider);
    body.shapes.push_back(std::move(shape));
  }
}

btCollisionShape& PhysicsWorld::collisionShape(PhysicsBody& body) {
  // One collider on the body's own object, centred, is used as it is; anything else is a compound.
  const bool single = body.colliders.size() == 1 && &body.colliders.front()->transform() == body.transform &&
                      body.colliders.front()->center() == Vector3(0);
  body.compound = body.solidWithBody() && !single;
  if (!body.compound) return *body.shapes.front().shape;
  body.compoundShape = std::make_unique<btCompoundShape>(true, static_cast<int>(body.shapes.size()));
  for (std::size_t i = 0; i < body.shapes.size(); ++i)
    body.compoundShape->addChildShape(childPose(body, *body.colliders[i]), body.shapes[i].shape.get());
  return *body.compoundShape;
}

void PhysicsWorld::addTrigger(PhysicsBody& body, btCollisionShape& shape) {
  body.object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *body.object;
  object.setCollisionShape(&shape);
  object.setWorldTransform(bodyPose(body));
  int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
  flags |=
      body.motion == BodyMotion::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
  object.setCollisionFlags(object.getCollisionFlags() | flags);
  object.setActivationState(DISABLE_DEACTIVATION);
  object.setUserPointer(&body);
  dynamics_->addCollisionObject(&object);
}

void PhysicsWorld::addRigid(PhysicsBody& body, btCollisionShape& shape) {
  const bool dynamic = body.motion == BodyMotion::Dynamic;
  const btScalar mass = dynamic ? std::max(body.rigidbody->mass(), smallestMass) : 0;
  btVector3 inertia(0, 0, 0);
  if (mass > 0) shape.calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
  info.m_startWorldTransform = bodyPose(body);
  auto made = std::make_unique<btRigidBody>(info);
  btRigidBody& rigid = *made;
  body.object = std::move(made);
  rigid.setUserPointer(&body);
  if (body.motion == BodyMotion::Kinematic) {
    rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid.setActivationState(DISABLE_DEACTIVATION);
  }
  if (dynamic) {
    const Rigidbody& owner = *body.rigidbody;
    body.applied.mass = owner.mass();
    applySettings(body);  // before it is added, so the world leaves a body without gravity alone
    rigid.setLinearVelocity(toBullet(owner.velocity_));
    rigid.setAngularVelocity(toBullet(owner.angularVelocity_));
  }
  dynamics_->addRigidBody(&rigid);
  if (dynamic && !body.rigidbody->useGravity()) rigid.setGravity(btVector3(0, 0, 0));
}

void PhysicsWorld::removeBody(PhysicsBody& body, bool requeue) {
  if (btRigidBody* rigid = body.rigid(); rigid && body.motion == BodyMotion::Dynamic) {
    body.rigidbody->velocity_ = fromBullet(rigid->getLinearVelocity());
    body.rigidbody->angularVelocity_ = fromBullet(rigid->getAngularVelocity());
  }
  if (body.object && !closing_) dynamics_->removeCollisionObject(body.object.get());
  requeue = requeue && !closing_;
  for (Collider* collider : body.colliders) {
    collider->body_ = nullptr;
    collider->shapeIndex_ = -1;
    if (requeue) pendingColliders_.emplace_back(*collider);
  }
  if (body.solidWithBody()) {
    body.rigidbody->body_ = nullptr;
    if (requeue) pendingRigidbodies_.emplace_back(*body.rigidbody);
  }
  if (body.trigger && body.rigidbody) forgetRider(body);
  const std::size_t index = body.index;
  if (index + 1 != bodies_.size()) {
    bodies_[index] = std::move(bodies_.back());
    bodies_[index]->index = index;
  }
  bodies_.pop_back();  // frees the body: shapes after the object that used them
}

void PhysicsWorld::forgetRider(PhysicsBody& body) {
  auto riding = riders_.find(body.rigidbody);
  if (riding == riders_.end()) return;
  std::erase(riding->second, &body);
  if (riding->second.empty()) riders_.erase(riding);
}

void PhysicsWorld::close() {
  closing_ = true;
  pendingColliders_.clear();
  pendingRigidbodies_.clear();
  // Every pair first, from the end of the cache, where removing one is cheap; otherwise each
  // body's removal would walk all the pairs left.
  btOverlappingPairCache& pairs = *broadphase_->getOverlappingPairCache();
  btBroadphasePairArray& pairList = pairs.getOverlappingPairArray();
  while (pairList.size() > 0) {
    btBroadphasePair& last = pairList[pairList.size() - 1];
    pairs.removeOverlappingPair(last.m_pProxy0, last.m_pProxy1, dispatcher_.get());
  }
  // Bullet searches its moving bodies from the front, so they go from the front.
  btAlignedObjectArray<btRigidBody*>& moving = dynamics_->getNonStaticRigidBodies();
  while (moving.size() > 0) dynamics_->removeRigidBody(moving[0]);
  btCollisionObjectArray& objects = dynamics_->getCollisionObjectArray();
  while (objects.size() > 0) dynamics_->removeCollisionObject(objects[objects.size() - 1]);
}

void PhysicsWorld::rebuild(PhysicsBody& body) {
  if (body.solidWithBody()) return regroup(*body.rigidbody);
  const std::vector<Collider*> colliders = body.colliders;
  Rigidbody* owner = body.rigidbody;
  const bool trigger = body.trigger;
  removeBody(body, false);
  if (trigger && !colliders.empty()) build(owner, colliders, true);
  else if (owner || !colliders.empty()) build(owner, colliders, false);
}

void PhysicsWorld::applySettings(PhysicsBody& body) {
  btRigidBody* rigid = body.rigid();
  if (!rigid || body.motion != BodyMotion::Dynamic) return;
  const Rigidbody& owner = *body.rigidbody;
  AppliedSettings& applied = body.applied;
  if (owner.mass() != applied.mass) {
    applied.mass = owner.mass();
    updateInertia(body);
  }
  if (owner.drag() != applied.drag || owner.angularDrag() != applied.angularDrag) {
    applied.drag = owner.drag();
    applied.angularDrag = owner.angularDrag();
    rigid->setDamping(damping(applied.drag), damping(applied.angularDrag));
  }
  if (owner.useGravity() != applied.useGravity) {
    applied.useGravity = owner.useGravity();
    const int flags = rigid->getFlags();
    rigid->setFlags(applied.useGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
    rigid->setGravity(applied.useGravity ? dynamics_->getGravity() : btVector3(0, 0, 0));
    rigid->activate(true);
  }
  if (owner.freezeRotation() != applied.freezeRotation) {
    applied.freezeRotation = owner.freezeRotation();
    rigid->setAngularFactor(applied.freezeRotation ? 0 : 1);
    if (applied.freezeRotation) rigid->setAngularVelocity(btVector3(0, 0, 0));
  }
  if (owner.sleepThreshold() != applied.sleepThreshold) {
    applied.sleepThreshold = owner.sleepThreshold();
    const btScalar speed = sleepSpeed(applied.sleepThreshold);
    rigid->setSleepingThresholds(speed, speed);
  }
  if (owner.collisionDetection() != applied.collisionDetection || applied.sweptRadius < 0) applySweep(body);
}

// Bullet sweeps a sphere of the given radius from the body's centre along a step longer than the
// threshold, and stops the body where the sphere first touches. The sphere lies inside the body's
// shape, so the shape itself touches there (and its contact is found in the next step); a
// threshold of the same size sweeps only the steps in which the body could skip past something.
void PhysicsWorld::applySweep(PhysicsBody& body) {
  btRigidBody& rigid = *body.rigid();
  AppliedSettings& applied = body.applied;
  applied.collisionDetection = body.rigidbody->collisionDetection();
  applied.sweptRadius = 0;
  if (applied.collisionDetection == CollisionDetection::Continuous) {
    applied.sweptRadius = sweptRadius(body);
    // Bullet sweeps convex shapes only; several colliders, or one off the centre, make a compound.
    if (body.compound && !body.sweepWarned) {
      body.sweepWarned = true;
      log::warning("The rigid body of '" + body.transform->gameObject().name() +
                   "' is Continuous, but only a body of one collider centred on its object is swept");
    }
  }
  rigid.setCcdSweptSphereRadius(applied.sweptRadius);
  rigid.setCcdMotionThreshold(applied.sweptRadius);
}

float PhysicsWorld::sweptRadius(const PhysicsBody& body) const {
  // A compound has no inside of its own; its warning is given and the radius no longer matters.
  return std::max(insideRadius(*body.object->getCollisionShape(), btVector3(0, 0, 0)), smallestSweptRadius);
}

void PhysicsWorld::updateInertia(PhysicsBody& body) {
  btRigidBody* rigid = body.rigid();
  if (!rigid || body.motion != BodyMotion::Dynamic) return;
  const btScalar mass = std::max(body.rigidbody->mass(), smallestMass);
  btVector3 inertia(0, 0, 0);
  rigid->getCollisionShape()->calculateLocalInertia(mass, inertia);
  rigid->setMassProps(mass, inertia);
  rigid->updateInertiaTensor();
}

// The step ---------------------------------------------------------------------------------------

void PhysicsWorld::pushPose(PhysicsBody& body) {
  const btTransform pose = bodyPose(body);
  btCollisionObject& object = *body.object;
  if (sameTransform(object.getWorldTransform(), pose)) return;
  object.setWorldTransform(pose);
  if (body.motion == BodyMotion::Dynamic) {
    object.setInterpolationWorldTransform(pose);
    object.activate(true);
  }
  // A kinematic body keeps its previous pose as the interpolation pose: Bullet derives the
  // velocity it pushes with from the two.
  dynamics_->updateSingleAabb(&object);
}

bool PhysicsWorld::resizeShapes(PhysicsBody& body, bool moved) {
  bool changed = false;
  for (std::size_t i = 0; i < body.colliders.size(); ++i) {
    Collider& collider = *body.colliders[i];
    if (!moved && !collider.transform().hasChanged()) continue;
    ColliderShape& shape = body.shapes[i];
    const Vector3 scale = collider.transform().lossyScale();
    if (scale != shape.scale) {
      ColliderShape fresh = buildShape(collider, scale);
      if (!fresh.shape) continue;
      if (body.compound) body.compoundShape->getChildList()[i].m_childShape = fresh.shape.get();
      else body.object->setCollisionShape(fresh.shape.get());
      shape = std::move(fresh);  // the old shape goes only now that nothing points at it
      changed = true;
    }
    if (body.compound) {
      const btTransform local = childPose(body, collider);
      if (changed || !sameTransform(local, body.compoundShape->getChildTransform(static_cast<int>(i)))) {
        body.compoundShape->updateChildTransform(static_cast<int>(i), local, true);
        changed = true;
      }
    }
  }
  return changed;
}

bool PhysicsWorld::syncBody(PhysicsBody& body) {
  GameObject& owner = body.transform->gameObject();
  if (owner.layer() != body.layer) return true;
  if (body.solidWithBody() && body.rigidbody->isKinematic() != (body.motion == BodyMotion::Kinematic)) return true;
  // A trigger riding on a body follows it every step; the rest only when their transform moved.
  const bool moved = body.transform->hasChanged() || (body.trigger && body.rigidbody);
  const Vector3 previousScale = body.shapes.empty() ? Vector3(1) : body.shapes.front().scale;
  if (resizeShapes(body, moved)) {
    updateInertia(body);
    body.applied.sweptRadius = -1;  // measured again for the new size
    body.object->activate(true);
    dynamics_->updateSingleAabb(body.object.get());
    // Cached contact points remember where the old surface was and would hold the body there.
    // A single shape's points move with its surface (below); a compound's are dropped and found
    // again in the coming step.
    if (body.compound)
      broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(body.object->getBroadphaseHandle(),
                                                                  dispatcher_.get());
    else body.pointScale = surfaceScale(*body.colliders.front(), previousScale, body.shapes.front().scale);
  }
  if (moved) pushPose(body);
  if (body.solidWithBody()) applySettings(body);
  body.heard = ContactReport::heard(body);
  btRigidBody* rigid = body.rigid();
  if (!body.sweptStop)
    body.velocityBeforeStep =
        rigid && body.motion != BodyMotion::Static ? fromBullet(rigid->getLinearVelocity()) : Vector3(0);
  body.sweptStop = false;
  return false;
}

void PhysicsWorld::moveContactsWithSurfaces() {
  const int manifolds = dispatcher_->getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(m);
    auto* body0 = static_cast<PhysicsBody*>(manifold.getBody0()->getUserPointer());
    auto* body1 = static_cast<PhysicsBody*>(manifold.getBody1()->getUserPointer());
    const bool scale0 = body0 && body0->pointScale != Vector3(1);
    const bool scale1 = body1 && body1->pointScale != Vector3(1);
    if (!scale0 && !scale1) continue;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
      btManifoldPoint& point = manifold.getContactPoint(i);
      if (scale0) point.m_localPointA *= toBullet(body0->pointScale);
      if (scale1) point.m_localPointB *= toBullet(body1->pointScale);
    }
  }
  for (auto& body : bodies_) body->pointScale = Vector3(1);
}

void PhysicsWorld::consumeChanges() {
  for (auto& body : bodies_) {
    consume(*body->transform);
    for (Collider* collider : body->colliders) consume(collider->transform());
  }
}

void PhysicsWorld::writeBack() {
  for (auto& held : bodies_) {
    PhysicsBody& body = *held;
    if (body.motion != BodyMotion::Dynamic || !body.object->isActive()) continue;
    const btTransform& pose = body.object->getWorldTransform();
    const Vector3 position = fromBullet(pose.getOrigin());
    const Quaternion rotation = fromBullet(pose.getRotation());
    Transform& transform = *body.transform;
    if (!transform.parent()) {
      transform.setLocalPose(position, rotation);
    } else {
      transform.setPosition(position);
      transform.setRotation(rotation);
    }
    consume(transform);
  }
  // Triggers riding on bodies follow them now, so queries between steps find them in place.
  for (auto& body : bodies_)
    if (body->trigger && body->rigidbody) pushPose(*body);
}

void PhysicsWorld::step(Engine& engine, float deltaTime) {
  buildPending();
  std::vector<PhysicsBody*> stale;
  for (auto& body : bodies_)
    if (syncBody(*body)) stale.push_back(body.get());
  for (PhysicsBody* body : stale) rebuild(*body);
  if (std::any_of(bodies_.begin(), bodies_.end(), [](auto& body) { return body->pointScale != Vector3(1); }))
    moveContactsWithSurfaces();
  consumeChanges();
  dynamics_->stepSimulation(deltaTime, 0, deltaTime);
  writeBack();
  contacts_.gather(*dispatcher_, dynamics_->predictedContacts());
  keepSweptSpeeds();
  contacts_.dispatch(engine);
}

// A swept body is stopped short of what it meets and slowed to just reach it, so the contact is
// found in the next step; without this it would report the slowed speed, not the one it hit with.
void PhysicsWorld::keepSweptSpeeds() {
  dynamics_->takePredictedContacts([](const btCollisionObject& first, const btCollisionObject& second) {
    for (const btCollisionObject* object : {&first, &second})
      if (auto* body = static_cast<PhysicsBody*>(object->getUserPointer())) body->sweptStop = true;
  });
}

void PhysicsWorld::layersChanged(int layerA, int layerB) {
  buildPending();  // so that rebuilding below touches only the bodies it names
  std::vector<PhysicsBody*> affected;
  for (auto& body : bodies_)
    if (body->layer == layerA || body->layer == layerB) affected.push_back(body.get());
  // A fresh Bullet object is paired again through the filter; its old pairs go with the old one.
  for (PhysicsBody* body : affected) rebuild(*body);
}

void PhysicsWorld::setGravity(const Vector3& gravity) {
  dynamics_->setGravity(toBullet(gravity));
  for (auto& body : bodies_)
    if (body->motion == BodyMotion::Dynamic && body->applied.useGravity) {
      body->rigid()->setGravity(toBullet(gravity));
      body->object->activate(true);
    }
}

Vector3 PhysicsWorld::gravity() const { return fromBullet(dynamics_->getGravity()); }

}  // namespace bh
