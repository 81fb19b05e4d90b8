#include "platform/physics/ContactReport.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/Rigidbody.h"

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

}  // namespace

void ContactReport::gather(btDispatcher& dispatcher) {
  current_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
    if (manifold.getNumContacts() == 0) continue;
    auto* body0 = static_cast<PhysicsBody*>(manifold.getBody0()->getUserPointer());
    auto* body1 = static_cast<PhysicsBody*>(manifold.getBody1()->getUserPointer());
    if (!body0 || !body1) continue;
    const bool trigger = body0->trigger || body1->trigger;
    if (!touching(manifold, trigger ? touchingTrigger : touchingSolid)) continue;
    const btManifoldPoint& first = manifold.getContactPoint(0);
    Collider* collider0 = colliderAt(*body0, first.m_index0);
    Collider* collider1 = colliderAt(*body1, first.m_index1);
    if (!collider0 || !collider1 || collider0 == collider1) continue;

    Pair pair;
    const bool swapped = collider1->id_ < collider0->id_;
    pair.a = swapped ? collider1 : collider0;
    pair.b = swapped ? collider0 : collider1;
    pair.first = pair.a->id_;
    pair.second = pair.b->id_;
    pair.trigger = trigger;
    pair.velocityA = swapped ? body1->velocityBeforeStep : body0->velocityBeforeStep;
    pair.velocityB = swapped ? body0->velocityBeforeStep : body1->velocityBeforeStep;
    // Bullet's normal points from body 1 towards body 0.
    const float towardsA = swapped ? -1.0f : 1.0f;
    for (int i = 0; i < manifold.getNumContacts() && pair.count < 4; ++i) {
      const btManifoldPoint& point = manifold.getContactPoint(i);
      ContactPoint& contact = pair.points[static_cast<std::size_t>(pair.count++)];
      contact.point = fromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5);
      contact.normal = fromBullet(point.m_normalWorldOnB) * towardsA;
      contact.separation = static_cast<float>(point.getDistance());
    }
    current_.push_back(pair);
  }
  std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.before(y); });
  // One pair of colliders can own several manifolds (compound shapes); report it once.
  auto last = std::unique(current_.begin(), current_.end(), [](Pair& kept, const Pair& next) {
    if (!kept.same(next)) return false;
    for (int i = 0; i < next.count && kept.count < 4; ++i) kept.points[static_cast<std::size_t>(kept.count++)] = next.points[static_cast<std::size_t>(i)];
    return true;
  });
  current_.erase(last, current_.end());
}

void ContactReport::dispatch(Engine& engine) {
  std::erase_if(previous_, [](const Pair& pair) { return !pair.a || !pair.b; });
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
}

void ContactReport::forget(const Collider& collider) {
  for (auto* list : {&current_, &previous_})
    for (Pair& pair : *list)
      if (pair.a == &collider || pair.b == &collider) pair.a = pair.b = nullptr;
}

void ContactReport::report(Engine& engine, const Pair& pair, Phase phase) {
  if (!pair.a || !pair.b) return;  // forgotten during this dispatch
  tell(engine, *pair.a, *pair.b, pair, true, phase);
  if (!pair.a || !pair.b) return;
  tell(engine, *pair.b, *pair.a, pair, false, phase);
}

void ContactReport::tell(Engine& engine, Collider& self, Collider& other, const Pair& pair, bool selfIsA, Phase phase) {
  GameObject* targets[2] = {&self.gameObject(), nullptr};
  if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != targets[0]) targets[1] = &body->gameObject();

  if (!pair.trigger) {
    scratch_.collider = &other;
    scratch_.rigidbody = other.attachedRigidbody();
    scratch_.gameObject = &other.gameObject();
    scratch_.relativeVelocity = selfIsA ? pair.velocityB - pair.velocityA : pair.velocityA - pair.velocityB;
    scratch_.contacts.clear();
    if (phase != Phase::Exit)
      for (int i = 0; i < pair.count; ++i) {
        ContactPoint contact = pair.points[static_cast<std::size_t>(i)];
        if (!selfIsA) contact.normal = -contact.normal;
        contact.thisCollider = &self;
        contact.otherCollider = &other;
        scratch_.contacts.push_back(contact);
      }
  }
  for (GameObject* target : targets) {
    if (!target) continue;
    const auto& components = target->components();
    // By index: a callback may add components to the object it is told about.
    for (std::size_t i = 0; i < components.size(); ++i) {
      auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
      if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
      if (pair.trigger) {
        switch (phase) {
          case Phase::Enter: engine.guarded(*behaviour, "OnTriggerEnter", [&] { behaviour->OnTriggerEnter(other); }); break;
          case Phase::Stay: engine.guarded(*behaviour, "OnTriggerStay", [&] { behaviour->OnTriggerStay(other); }); break;
          case Phase::Exit: engine.guarded(*behaviour, "OnTriggerExit", [&] { behaviour->OnTriggerExit(other); }); break;
        }
      } else {
        switch (phase) {
          case Phase::Enter: engine.guarded(*behaviour, "OnCollisionEnter", [&] { behaviour->OnCollisionEnter(scratch_); }); break;
          case Phase::Stay: engine.guarded(*behaviour, "OnCollisionStay", [&] { behaviour->OnCollisionStay(scratch_); }); break;
          case Phase::Exit: engine.guarded(*behaviour, "OnCollisionExit", [&] { behaviour->OnCollisionExit(scratch_); }); break;
        }
      }
    }
  }
}

}  // namespace bh
