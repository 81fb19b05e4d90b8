#pragma once
// Physics colliders as level geometry. Navigation sits above physics, so it reads the colliders'
// shapes itself; the colliders know nothing of the mesh they become part of.
#include "platform/nav/NavGeometrySource.h"

namespace bh {

class Collider;

// Appends a solid box or mesh collider's world-space triangles and says whether it counts as level
// geometry. Triggers are volumes, not floors or walls, and the round shapes are bodies, not level.
bool appendColliderGeometry(const Collider& collider, NavTriangles& out);

}  // namespace bh
