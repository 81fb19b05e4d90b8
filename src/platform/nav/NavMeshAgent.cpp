/*
 * Passes the agent's calls on to its NavWorld and supplies the answers for when world_ is null: a
 * destination counts as pending, the distance is infinite and the velocity zero.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavWorld.h"

namespace bh {

BH_COMPONENT(NavMeshAgent)

void NavMeshAgent::OnEnable() { gameObject().scene().service<NavWorld>().join(*this); }

void NavMeshAgent::OnDisable() {
  if (world_) world_->leave(*this);
}

bool NavMeshAgent::setDestination(Vector3 target) {
  destination_ = target;
  if (!world_) {
    // With no world to ask, this flag is what pathPending reports until resetPath clears it.
    destinationSet_ = true;
    return false;
  }
  return world_->requestDestination(*this);
}

bool NavMeshAgent::pathPending() const { return world_ ? world_->pathPending(*this) : destinationSet_; }

bool NavMeshAgent::hasPath() const { return world_ && world_->hasPath(*this); }

float NavMeshAgent::remainingDistance() const {
  return world_ ? world_->remainingDistance(*this) : std::numeric_limits<float>::infinity();
}

bool NavMeshAgent::warp(Vector3 position) {
  if (!world_ || !world_->warp(*this, position)) {
    // The object moves even when the world cannot place it; false tells the caller so.
    transform().setPosition(position);
    return false;
  }
  return true;
}

void NavMeshAgent::resetPath() {
  destinationSet_ = false;
  if (world_) world_->resetPath(*this);
}

Vector3 NavMeshAgent::velocity() const { return world_ ? world_->velocity(*this) : Vector3(0); }

}  // namespace bh
