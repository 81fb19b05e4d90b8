#pragma once
// A scene's navigation: the loaded mesh, the queries on it and the crowd of agents walking it.
// Detour lives behind this header; game code sees NavMeshAgent only.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSettings.h"

namespace bh {

class NavMeshAgent;

class NavWorld final : public SceneService {
public:
  explicit NavWorld(Scene& scene);
  ~NavWorld() override;

  // Replaces the scene's mesh; agents already enabled are placed on the new one. `owner` marks who
  // may unload it again.
  bool load(const NavMeshData& mesh, const NavMeshSettings& settings, const void* owner);
  void unload(const void* owner);
  bool hasMesh() const;

  // The mesh point nearest `point`, searching the whole mesh if need be.
  std::optional<Vector3> nearestPoint(const Vector3& point) const;
  // The corners of a path over the mesh from the mesh point nearest `from` to the one nearest `to`,
  // both ends included; none without a mesh, or when the mesh does not join the two (the path would
  // stop short), or when it has more corners than an agent's path measures.
  std::optional<std::vector<Vector3>> findPath(const Vector3& from, const Vector3& to) const;

  // Moves every agent one step of `deltaTime` seconds and writes their transforms.
  void step(float deltaTime);
  long long stepCount() const { return steps_; }
  std::size_t agentCount() const { return agents_.size(); }

private:
  friend class NavMeshAgent;
  struct Detour;

  void join(NavMeshAgent& agent);
  void leave(NavMeshAgent& agent);
  bool requestDestination(NavMeshAgent& agent);
  bool warp(NavMeshAgent& agent, const Vector3& position);
  void resetPath(NavMeshAgent& agent);
  bool pathPending(const NavMeshAgent& agent) const;
  bool hasPath(const NavMeshAgent& agent) const;
  float remainingDistance(const NavMeshAgent& agent) const;
  Vector3 velocity(const NavMeshAgent& agent) const;

  // The mesh polygon nearest `point` (0 for none) and the nearest point on it.
  unsigned int nearestPolygon(const Vector3& point, Vector3& nearest) const;
  bool place(NavMeshAgent& agent, const Vector3& position);
  void removeFromCrowd(NavMeshAgent& agent);
  void growCrowd();
  void applySettings(NavMeshAgent& agent);
  // Brakes towards the stopping distance; true once the agent is within it.
  bool arrive(NavMeshAgent& agent, float& maxSpeed);
  void follow(NavMeshAgent& agent, float deltaTime);
  std::optional<float> measurePath(const NavMeshAgent& agent) const;

  std::unique_ptr<Detour> detour_;
  const void* owner_ = nullptr;
  std::vector<NavMeshAgent*> agents_;  // enabled agents; each leaves when it is disabled
  long long steps_ = 0;
  long long moves_ = 0;  // counts crowd updates, which invalidate measured distances
};

}  // namespace bh
