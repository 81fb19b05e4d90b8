#pragma once
// Private to physics/: the Bullet shape of a collider at a given world scale. The scale is baked
// into the shape's dimensions, so a rescaled collider gets a fresh shape rather than Bullet's
// local scaling (which cannot keep a sphere round or a box's margin inside a thin box).
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace bh {

class Collider;

struct ColliderShape {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;  // the triangles a mesh shape points into
  Vector3 scale{1, 1, 1};                // the world scale it was built for
  bool concave = false;                  // a triangle mesh: never on a dynamic body
};

// Null shape when the collider has nothing to collide with (an empty mesh).
ColliderShape buildShape(const Collider& collider, const Vector3& scale);

// The radius of the largest sphere around `point` (in the shape's own space) that lies inside the
// shape; 0 when the point is outside it or the shape is a triangle mesh.
float insideRadius(const btCollisionShape& shape, const btVector3& point);

}  // namespace bh
