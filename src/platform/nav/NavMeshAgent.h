#pragma once
// Moves its object over the scene's navigation mesh towards a destination, steering around walls
// and other agents. The agent owns its object's position and turns it towards where it travels;
// a kinematic collider on the object follows through the transform.
//
// Agents step in the fixed step, right after FixedUpdate, where the game's own movement logic
// runs: a destination given in FixedUpdate is planned in the same step, and colliders see the new
// position before the physics step that follows.
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh {

class NavWorld;

class NavMeshAgent final : public Behaviour {
public:
  float speed = 3.5f;          // units per second at full pace
  float angularSpeed = 120;    // degrees per second the object turns towards its travel direction
  float acceleration = 8;      // units per second squared, speeding up and braking
  float stoppingDistance = 0;  // the agent halts this far (along its path) from the destination
  bool isStopped = false;      // true holds the agent where it is; its path is kept
  float radius = 0.5f;         // how far other agents keep away
  float height = 2;

  // Plans a path to the mesh point nearest `target`. False when the agent is not on a mesh yet
  // (the destination is kept and planned once it is).
  bool setDestination(Vector3 target);
  // The point the agent heads for: the destination clamped onto the mesh.
  Vector3 destination() const { return destination_; }
  // The path is still being planned; it is ready after the agent's next step at the latest.
  bool pathPending() const;
  bool hasPath() const;
  // Along the path, from the agent to the end of it. Zero with nothing to walk to; while a new path
  // is pending, the last value known; infinity when it is not known (no mesh, planning failed, or
  // a path too long to measure).
  float remainingDistance() const;
  // Puts the agent on the mesh point nearest `position` at once, keeping its destination.
  bool warp(Vector3 position);
  void resetPath();
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  Vector3 velocity() const;

  void OnEnable() override;
  void OnDisable() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("speed", &NavMeshAgent::speed);
    type.field("angularSpeed", &NavMeshAgent::angularSpeed);
    type.field("acceleration", &NavMeshAgent::acceleration);
    type.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    type.field("isStopped", &NavMeshAgent::isStopped);
    type.field("radius", &NavMeshAgent::radius);
    type.field("height", &NavMeshAgent::height);
    type.method("pathPending", &NavMeshAgent::pathPending);
    type.method("hasPath", &NavMeshAgent::hasPath);
    type.method("remainingDistance", &NavMeshAgent::remainingDistance);
    type.method("resetPath", &NavMeshAgent::resetPath);
  }

private:
  friend class NavWorld;
  NavWorld* world_ = nullptr;
  int crowdIndex_ = -1;
  bool destinationSet_ = false;
  Vector3 destination_{0, 0, 0};
  Vector3 placedAt_{0, 0, 0};  // where the agent last put its object; a move by code differs
  bool hadPath_ = false;
  mutable float knownRemaining_ = 0;
  mutable long long remainingMeasuredAt_ = -1;
};

}  // namespace bh
