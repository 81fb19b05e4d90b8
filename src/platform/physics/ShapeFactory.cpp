/*
 * Turns a collider and a world scale into a Bullet shape whose dimensions already include the
 * scale. buildShape() picks the builder by the collider's dynamic type and leaves the shape null
 * for a type it does not know. insideRadius() works the other way, reading the dimensions back
 * from a finished shape to measure how deep a point lies in it.
 */
#include "platform/physics/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace bh {
namespace {

// Bullet dislikes shapes of no size; this is far below anything the game can see.
constexpr float smallest = 1e-5f;
constexpr float defaultMargin = 0.04f;

float largest(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

std::unique_ptr<btCollisionShape> boxShape(const BoxCollider& box, const Vector3& scale) {
  // abs() keeps a mirrored object valid: size 2 at scale -3 gives a half extent of 3.
  const Vector3 half = glm::max(glm::abs(box.size() * scale) * 0.5f, Vector3(smallest));
  // btBoxShape keeps its outer size when the margin changes, so the margin can be set after
  // construction. A half extent of 0.01 gets a margin of 0.005.
  auto shape = std::make_unique<btBoxShape>(toBullet(half));
  // The margin lies inside the box; a thin (melting) box needs a thinner one.
  shape->setMargin(std::min(defaultMargin, 0.5f * std::min({half.x, half.y, half.z})));
  return shape;
}

std::unique_ptr<btCollisionShape> sphereShape(const SphereCollider& sphere, const Vector3& scale) {
  // Scale (1, -3, 2) gives a factor of 3, so radius 0.5 becomes 1.5.
  const float factor = std::max(largest(scale.x, scale.y), std::abs(scale.z));
  return std::make_unique<btSphereShape>(std::max(std::abs(sphere.radius()) * factor, smallest));
}

std::unique_ptr<btCollisionShape> capsuleShape(const CapsuleCollider& capsule, const Vector3& scale) {
  const int axis = std::clamp(capsule.direction(), 0, 2);
  const float along = std::abs(scale[axis]);
  const float across = largest(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float radius = std::max(std::abs(capsule.radius()) * across, smallest);
  // The height includes both round caps and cannot be less than they need. Radius 0.5 with height
  // 2 leaves a straight part of 1; with height 0.5 it is raised to 1, leaving 0, a plain sphere.
  const float height = std::max(std::abs(capsule.height()) * along, 2 * radius);
  const float cylinder = height - 2 * radius;  // Bullet measures the straight part only
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

void meshShape(const MeshCollider& mesh, const Vector3& scale, ColliderShape& built) {
  const auto& vertices = mesh.vertices();
  const auto& triangles = mesh.triangles();
  auto data = std::make_unique<btTriangleMesh>();
  const auto count = static_cast<std::int64_t>(vertices.size());
  // Indices left over after the last full triple are ignored: 7 indices give two triangles.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const std::int32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;  // skip bad indices
    data->addTriangle(toBullet(vertices[a] * scale), toBullet(vertices[b] * scale), toBullet(vertices[c] * scale));
  }
  if (data->getNumTriangles() == 0) return;
  // The Bullet shape points at the triangle data without copying it, so built.mesh must own the
  // data for as long as the shape is used. Moving the unique_ptr leaves the address unchanged.
  built.shape = std::make_unique<btBvhTriangleMeshShape>(data.get(), true);
  built.mesh = std::move(data);
  built.concave = true;
}

}  // namespace

ColliderShape buildShape(const Collider& collider, const Vector3& scale) {
  ColliderShape built;
  built.scale = scale;
  if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) built.shape = boxShape(*box, scale);
  else if (auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) built.shape = sphereShape(*sphere, scale);
  else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) built.shape = capsuleShape(*capsule, scale);
  else if (auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) meshShape(*mesh, scale, built);
  return built;
}

float insideRadius(const btCollisionShape& shape, const btVector3& point) {
  btScalar radius = 0;
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: radius = static_cast<const btSphereShape&>(shape).getRadius() - point.length(); break;
    case BOX_SHAPE_PROXYTYPE: {
      // The nearest face limits the sphere: half extents (1, 2, 3) and point (0.5, 0, 0) leave
      // 0.5, 2 and 3, so the result is 0.5.
      const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      radius =
          std::min({half.x() - std::abs(point.x()), half.y() - std::abs(point.y()), half.z() - std::abs(point.z())});
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const int axis = capsule.getUpAxis();
      // With radius 0.5, half height 1 and the Y axis, point (0.3, 1.4, 0) has its nearest segment
      // point at (0, 1, 0), a distance of 0.5, so it lies on the surface and gives 0.
      btVector3 nearest = point;  // on the capsule's inner segment
      nearest[axis] = std::clamp(point[axis], -capsule.getHalfHeight(), capsule.getHalfHeight());
      nearest[(axis + 1) % 3] = 0;
      nearest[(axis + 2) % 3] = 0;
      radius = capsule.getRadius() - (point - nearest).length();
      break;
    }
    default: break;
  }
  // Points outside come out negative above and are raised to 0 here.
  return std::max(static_cast<float>(radius), 0.0f);
}

}  // namespace bh
