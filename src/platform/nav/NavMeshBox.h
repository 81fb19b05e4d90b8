#pragma once
// A box of walkable (or blocking) level geometry for the navigation mesh, in its object's space.
// On a static object it joins the mesh bake; it has no collider and draws nothing.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/nav/NavGeometrySource.h"

namespace bh {

class NavMeshBox final : public Component, public NavGeometrySource {
public:
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};

  void appendNavGeometry(NavTriangles& out) const override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("center", &NavMeshBox::center);
    type.field("size", &NavMeshBox::size);
  }
};

}  // namespace bh
