/*
 * Gathers triangles from the static, active objects below one object, asks the engine-wide cache
 * for a mesh that fits them and the settings, and loads it into the scene's navigation world. The
 * component's own address goes along as the owner mark and comes back on destruction, so it can
 * only unload a mesh it loaded itself.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/ColliderGeometry.h"
#include "platform/nav/NavWorld.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/Collider.h"

namespace bh {
namespace {

void collectFrom(GameObject& object, NavTriangles& out) {
  // An inactive object cuts off its whole subtree, while an active object that is not static only
  // adds nothing itself: its static children are still collected.
  if (!object.activeInHierarchy()) return;
  if (object.isStatic())
    for (auto& component : object.components()) {
      if (auto* source = dynamic_cast<const NavGeometrySource*>(component.get())) source->appendNavGeometry(out);
      if (auto* collider = dynamic_cast<const Collider*>(component.get())) appendColliderGeometry(*collider, out);
    }
  for (Transform* child : object.transform().children()) collectFrom(child->gameObject(), out);
}

}  // namespace

BH_COMPONENT(NavMeshSurface)

NavMeshSettings NavMeshSurface::settings() const {
  return {agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, cellSize, cellHeight};
}

NavTriangles NavMeshSurface::collectGeometry(GameObject& root) {
  NavTriangles triangles;
  collectFrom(root, triangles);
  return triangles;
}

bool NavMeshSurface::build() {
  const std::string label = "NavMeshSurface on '" + gameObject().name() + "'";
  NavigationSystem* navigation = NavigationSystem::find();
  if (!navigation) {
    log::error(label + ": the engine has no navigation system, so no mesh is built");
    return false;
  }
  const NavMeshLookup found = navigation->cache().get(collectGeometry(gameObject()), settings());
  if (!found.mesh) {
    log::error(label + ": no navigation mesh: " + found.failure);
    return false;
  }
  // The same settings go to the world, which sizes its searches and its crowd by them.
  if (!gameObject().scene().service<NavWorld>().load(*found.mesh, settings(), this)) {
    log::error(label + ": Detour refused the navigation mesh");
    return false;
  }
  return true;
}

void NavMeshSurface::OnDestroy() {
  if (NavWorld* world = gameObject().scene().findService<NavWorld>()) world->unload(this);
}

}  // namespace bh
