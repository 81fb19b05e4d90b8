#pragma once
// Put on a level's root: when it wakes, it bakes (or takes from the cache) a navigation mesh from
// the static geometry below it and gives it to the scene, where the agents walk it.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/nav/NavGeometrySource.h"
#include "platform/nav/NavMeshSettings.h"

namespace bh {

class NavMeshSurface final : public Behaviour {
public:
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45;
  float cellSize = 0.25f;
  float cellHeight = 0.2f;

  NavMeshSettings settings() const;
  // The triangles of every navigation source and solid box or mesh collider on the static, active
  // objects of `root`'s tree.
  static NavTriangles collectGeometry(GameObject& root);
  // Bakes or fetches the mesh and loads it into the scene; false with an error line when it fails.
  bool build();

  void Awake() override { build(); }
  void OnDestroy() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("agentRadius", &NavMeshSurface::agentRadius);
    type.field("agentHeight", &NavMeshSurface::agentHeight);
    type.field("agentMaxClimb", &NavMeshSurface::agentMaxClimb);
    type.field("agentMaxSlope", &NavMeshSurface::agentMaxSlope);
    type.field("cellSize", &NavMeshSurface::cellSize);
    type.field("cellHeight", &NavMeshSurface::cellHeight);
    type.method("build", &NavMeshSurface::build);
  }
};

}  // namespace bh
