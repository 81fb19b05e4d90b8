#include "platform/physics/ContactReport.h"

#include <algorithm>
#include <array>
#include <typeindex>

#include <btBulletDynamicsCommon.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace bh {
namespace {

// Bullet keeps contact points up to its breaking threshold (0.02) apart and lets the solver close
// that gap within the step, so such a point is a contact: reporting it in that step keeps the
// speed the bodies met with. A trigger counts only a real overlap.
constexpr float touchingSolid = 0.02f;
constexpr float touchingTrigger = 0.0f;

Collider* colliderAt(const PhysicsBody& body, int index) {
  if (body.colliders.empty()) return nullptr;
  if (!body.compound) return body.colliders.front();
  if (index < 0 || index >= static_cast<int>(body.colliders.size())) return body.colliders.front();
  return body.colliders[static_cast<std::size_t>(index)];
}

bool touching(const btPersistentManifold& manifold, float threshold) {
  for (int i = 0; i < manifold.getNumContacts(); ++i)
    if (manifold.getContactPoint(i).getDistance() <= threshold) return true;
  return false;
}

// A swept body's predicted contact touched when the solver pushed on it: a body that only grazes
// what it meets is turned aside there and may have left it before the next step looks.
bool pushed(const btPersistentManifold& manifold) {
  for (int i = 0; i < manifold.getNumContacts(); ++i)
    if (manifold.getContactPoint(i).getAppliedImpulse() > 0) return true;
  return false;
}

// Most objects that touch carry only physics components; telling them apart by their registered
// type spares a dynamic_cast per component and contact, which the hot loop would feel.
bool isPhysicsComponent(const ComponentType* type) {
  static const std::array<const ComponentType*, 5> physicsTypes = [] {
    auto& registry = ComponentRegistry::instance();
    return std::array<const ComponentType*, 5>{
        registry.find(std::type_index(typeid(Rigidbody))), registry.find(std::type_index(typeid(BoxCollider))),
        registry.find(std::type_index(typeid(SphereCollider))), registry.find(std::type_index(typeid(CapsuleCollider))),
        registry.find(std::type_index(typeid(MeshCollider)))};
  }();
  return type && std::find(physicsTypes.begin(), physicsTypes.end(), type) != physicsTypes.end();
}

// Whether anything but the transform and physics components could hear about a contact.
bool mayListen(const GameObject& object) {
  const auto& components = object.components();
  for (std::size_t i = 1; i < components.size(); ++i)
    if (!isPhysicsComponent(components[i]->type())) return true;
  return false;
}

}  // namespace

void ContactReport::gather(btDispatcher& dispatcher, const std::vector<const btPersistentManifold*>& predicted) {
  current_.clear();
  points_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) add(*dispatcher.getManifoldByIndexInternal(m), false);
  for (const btPersistentManifold* manifold : predicted) add(*manifold, true);
  std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.before(y); });
  // One pair of colliders can own several manifolds (compound shapes, a predicted one beside the
  // found one); it is reported once, with the points of its first.
  current_.erase(std::unique(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.same(y); }),
                 current_.end());
}

void ContactReport::add(const btPersistentManifold& manifold, bool predicted) {
  if (manifold.getNumContacts() == 0) return;
  auto* body0 = static_cast<PhysicsBody*>(manifold.getBody0()->getUserPointer());
  auto* body1 = static_cast<PhysicsBody*>(manifold.getBody1()->getUserPointer());
  if (!body0 || !body1) return;
  const bool trigger = body0->trigger || body1->trigger;
  if (predicted ? trigger || !pushed(manifold) : !touching(manifold, trigger ? touchingTrigger : touchingSolid)) return;
  const btManifoldPoint& first = manifold.getContactPoint(0);
  Collider* collider0 = colliderAt(*body0, first.m_index0);
  Collider* collider1 = colliderAt(*body1, first.m_index1);
  if (!collider0 || !collider1 || collider0 == collider1) return;
  if (!body0->heard && !body1->heard) return;  // nobody to tell: not tracked at all

  const bool swapped = collider1->id_ < collider0->id_;
  const PhysicsBody& bodyA = swapped ? *body1 : *body0;
  const PhysicsBody& bodyB = swapped ? *body0 : *body1;
  Pair& pair = current_.emplace_back();
  pair.a = swapped ? collider1 : collider0;
  pair.b = swapped ? collider0 : collider1;
  pair.first = pair.a->id_;
  pair.second = pair.b->id_;
  pair.bodyA = bodyA.rigidbody;
  pair.bodyB = bodyB.rigidbody;
  pair.velocityA = bodyA.velocityBeforeStep;
  pair.velocityB = bodyB.velocityBeforeStep;
  pair.trigger = trigger;
  pair.pointStart = static_cast<std::uint32_t>(points_.size());
  if (trigger) return;  // a trigger is told only which collider
  // Bullet's normal points from body 1 towards body 0.
  const float towardsA = swapped ? -1.0f : 1.0f;
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    const btManifoldPoint& point = manifold.getContactPoint(i);
    ContactPoint& contact = points_.emplace_back();
    contact.point = fromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5);
    contact.normal = fromBullet(point.m_normalWorldOnB) * towardsA;
    contact.separation = static_cast<float>(point.getDistance());
  }
  pair.pointCount = static_cast<std::uint16_t>(points_.size() - pair.pointStart);
}

bool ContactReport::heard(const PhysicsBody& body) {
  for (const Collider* collider : body.colliders)
    if (mayListen(collider->gameObject())) return true;
  return body.rigidbody && mayListen(body.rigidbody->gameObject());
}

void ContactReport::dispatch(Engine& engine) {
  dropForgotten();
  dispatching_ = true;
  // Both lists are sorted: one walk finds what began, goes on and ended.
  std::size_t now = 0, before = 0;
  while (now < current_.size() || before < previous_.size()) {
    if (before == previous_.size() || (now < current_.size() && current_[now].before(previous_[before]))) {
      report(engine, current_[now++], Phase::Enter);
    } else if (now == current_.size() || previous_[before].before(current_[now])) {
      report(engine, previous_[before++], Phase::Exit);
    } else {
      report(engine, current_[now], Phase::Stay);
      ++now;
      ++before;
    }
  }
  std::swap(previous_, current_);
  dispatching_ = false;
}

void ContactReport::forget(const Collider& collider) {
  if (!dispatching_) {
    forgotten_.push_back(collider.id_);
    if (forgotten_.size() > previous_.size() + 64) dropForgotten();  // bounded while the world does not step
    return;
  }
  // Going while its pairs are being told: the pairs left to tell skip it.
  for (auto* list : {&current_, &previous_})
    for (Pair& pair : *list)
      if (pair.a == &collider || pair.b == &collider) pair.a = pair.b = nullptr;
}

void ContactReport::dropForgotten() {
  std::erase_if(previous_, [](const Pair& pair) { return !pair.a || !pair.b; });
  if (forgotten_.empty()) return;
  // The pairs just gathered came from Bullet after the colliders' bodies left it; only the
  // previous step's pairs can still name them.
  std::sort(forgotten_.begin(), forgotten_.end());
  auto gone = [&](std::uint64_t id) { return std::binary_search(forgotten_.begin(), forgotten_.end(), id); };
  std::erase_if(previous_, [&](const Pair& pair) { return gone(pair.first) || gone(pair.second); });
  forgotten_.clear();
}

void ContactReport::report(Engine& engine, const Pair& pair, Phase phase) {
  if (!pair.a || !pair.b) return;  // forgotten during this dispatch
  tell(engine, *pair.a, *pair.b, pair, true, phase);
  if (!pair.a || !pair.b) return;
  tell(engine, *pair.b, *pair.a, pair, false, phase);
}

void ContactReport::tell(Engine& engine, Collider& self, Collider& other, const Pair& pair, bool selfIsA, Phase phase) {
  // An ending pair was gathered a step ago; its bodies may have gone since, so ask afresh.
  const bool ended = phase == Phase::Exit;
  Rigidbody* selfBody = ended ? self.attachedRigidbody() : selfIsA ? pair.bodyA : pair.bodyB;
  Rigidbody* otherBody = ended ? other.attachedRigidbody() : selfIsA ? pair.bodyB : pair.bodyA;
  GameObject* targets[2] = {&self.gameObject(), nullptr};
  if (selfBody && &selfBody->gameObject() != targets[0]) targets[1] = &selfBody->gameObject();
  if (!pair.trigger) describe(self, other, otherBody, pair, selfIsA, phase);

  for (GameObject* target : targets) {
    if (!target) continue;
    const auto& components = target->components();
    // By index: a callback may add components to the object it is told about. The transform
    // comes first and is no behaviour.
    for (std::size_t i = 1; i < components.size(); ++i) {
      if (isPhysicsComponent(components[i]->type())) continue;  // they listen to nothing
      auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
      if (behaviour && behaviour->isActiveAndEnabled()) notify(engine, *behaviour, other, pair.trigger, phase);
    }
  }
}

void ContactReport::describe(Collider& self, Collider& other, Rigidbody* otherBody, const Pair& pair, bool selfIsA,
                             Phase phase) {
  scratch_.collider = &other;
  scratch_.rigidbody = otherBody;
  scratch_.gameObject = &other.gameObject();
  scratch_.relativeVelocity = selfIsA ? pair.velocityB - pair.velocityA : pair.velocityA - pair.velocityB;
  scratch_.contacts.clear();
  if (phase == Phase::Exit) return;
  for (std::uint32_t i = pair.pointStart; i < pair.pointStart + pair.pointCount; ++i) {
    ContactPoint contact = points_[i];
    if (!selfIsA) contact.normal = -contact.normal;
    contact.thisCollider = &self;
    contact.otherCollider = &other;
    scratch_.contacts.push_back(contact);
  }
}

void ContactReport::notify(Engine& engine, Behaviour& behaviour, Collider& other, bool trigger, Phase phase) {
  if (trigger) {
    switch (phase) {
      case Phase::Enter: engine.guarded(behaviour, "OnTriggerEnter", [&] { behaviour.OnTriggerEnter(other); }); break;
      case Phase::Stay: engine.guarded(behaviour, "OnTriggerStay", [&] { behaviour.OnTriggerStay(other); }); break;
      case Phase::Exit: engine.guarded(behaviour, "OnTriggerExit", [&] { behaviour.OnTriggerExit(other); }); break;
    }
    return;
  }
  switch (phase) {
    case Phase::Enter:
      engine.guarded(behaviour, "OnCollisionEnter", [&] { behaviour.OnCollisionEnter(scratch_); });
      break;
    case Phase::Stay: engine.guarded(behaviour, "OnCollisionStay", [&] { behaviour.OnCollisionStay(scratch_); }); break;
    case Phase::Exit: engine.guarded(behaviour, "OnCollisionExit", [&] { behaviour.OnCollisionExit(scratch_); }); break;
  }
}

}  // namespace bh
