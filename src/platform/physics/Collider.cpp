/*
 * Passes a collider's changes on to the physics world. Enabling looks up the scene's world, while
 * disabling, destruction and changed settings go through world_, so a collider without a world
 * merely stores its values.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace bh {

Collider::~Collider() {
  if (world_) world_->colliderDestroyed(*this);
}

void Collider::OnEnable() { gameObject().scene().service<PhysicsWorld>().colliderEnabled(*this); }

void Collider::OnDisable() {
  if (world_) world_->colliderDisabled(*this);
}

void Collider::setTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  shapeChanged();
}

void Collider::setCenter(const Vector3& center) {
  if (center == center_) return;
  center_ = center;
  shapeChanged();
}

void Collider::shapeChanged() {
  if (world_) world_->colliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // A built body already knows its rigid body. Until then the search climbs from the collider's
  // own object and skips disabled rigid bodies, so one higher up can be chosen.
  if (body_) return body_->rigidbody;
  for (Transform* at = &transform(); at; at = at->parent())
    for (Rigidbody* rigidbody : at->gameObject().getComponents<Rigidbody>())
      if (rigidbody->isActiveAndEnabled()) return rigidbody;
  return nullptr;
}

Vector3 Collider::closestPoint(const Vector3& point) const {
  if (!world_) return transform().position();
  return world_->closestPoint(*this, point);
}

}  // namespace bh
