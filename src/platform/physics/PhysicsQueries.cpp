// Ray, sphere and nearest-point queries against the world's bodies.
#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace bh {
namespace {

// A ray without a limit still needs an end point; this is far beyond any level.
constexpr float longestRay = 1e5f;

bool accepts(const btBroadphaseProxy* proxy, std::int32_t layerMask, QueryTriggers triggers) {
  auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  auto* body = static_cast<const PhysicsBody*>(object->getUserPointer());
  // colliderAt takes front() without looking, so bodies with no colliders must be turned away
  // here.
  if (!body || body->colliders.empty()) return false;
  if (body->trigger && triggers == QueryTriggers::Ignore) return false;
  // Bit n of the mask stands for layer n: mask 8 shifted by layer 3 leaves 1, by layer 2 leaves an
  // even number and fails. As unsigned, AllLayers (-1) has all 32 bits set.
  return (static_cast<std::uint32_t>(layerMask) >> body->layer) & 1u;
}

// The index means a child only in a compound. For a single mesh Bullet can hand back a triangle
// number, which must not be used to pick a collider. The caller ensures that the list is not
// empty.
Collider* colliderAt(const PhysicsBody& body, int index) {
  if (!body.compound || index < 0 || index >= static_cast<int>(body.colliders.size())) return body.colliders.front();
  return body.colliders[static_cast<std::size_t>(index)];
}

struct NearestHit final : btCollisionWorld::ClosestRayResultCallback {
  NearestHit(const btVector3& from, const btVector3& to, std::int32_t mask, QueryTriggers withTriggers)
      : ClosestRayResultCallback(from, to), layerMask(mask), triggers(withTriggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return accepts(proxy, layerMask, triggers); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // Bullet calls this only for a hit nearer than the best so far; a compound names its child.
    child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    // The base keeps the object, normal and fraction of this hit, so child, overwritten along with
    // them, ends up belonging to the same nearest hit.
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  std::int32_t layerMask;
  QueryTriggers triggers;
  int child = -1;
};

struct Overlaps final : btCollisionWorld::ContactResultCallback {
  Overlaps(const btCollisionObject& probeObject, std::int32_t mask, QueryTriggers withTriggers)
      : probe(probeObject), layerMask(mask), triggers(withTriggers) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return accepts(proxy, layerMask, triggers); }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                           const btCollisionObjectWrapper* wrap1, int, int index1) override {
    // Bullet also reports points that are still a small gap apart; only touching or overlapping
    // ones count.
    if (point.getDistance() > 0) return 0;
    // The probe can arrive on either side, so it is told apart by address, and the child index is
    // taken from the other side.
    const bool otherIsFirst = wrap0->getCollisionObject() != &probe;
    const btCollisionObject* other = otherIsFirst ? wrap0->getCollisionObject() : wrap1->getCollisionObject();
    auto* body = static_cast<const PhysicsBody*>(other->getUserPointer());
    if (!body || body->colliders.empty()) return 0;
    Collider* collider = colliderAt(*body, otherIsFirst ? index0 : index1);
    // One collider can yield several contact points but is listed once.
    if (std::find(found.begin(), found.end(), collider) == found.end()) found.push_back(collider);
    return 0;
  }
  const btCollisionObject& probe;
  std::int32_t layerMask;
  QueryTriggers triggers;
  std::vector<Collider*> found;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                std::int32_t layerMask, QueryTriggers triggers) {
  const float length = glm::length(direction);
  // Written as negations so that NaN is refused too. A zero direction must stop here, since it is
  // divided by its length below.
  if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
  buildPending();
  const float reach = std::min(maxDistance, longestRay);
  const btVector3 from = toBullet(origin);
  // The direction is normalised, so its length does not stretch the ray: (0, 0, 2) with
  // maxDistance 50 ends 50 units away, and a hit at fraction 0.25 gives distance 12.5.
  const btVector3 to = toBullet(origin + direction / length * reach);
  NearestHit nearest(from, to, layerMask, triggers);
  dynamics_->rayTest(from, to, nearest);
  if (!nearest.hasHit()) return std::nullopt;
  auto* body = static_cast<const PhysicsBody*>(nearest.m_collisionObject->getUserPointer());
  RaycastHit hit;
  hit.collider = colliderAt(*body, nearest.child);
  hit.rigidbody = body->rigidbody;
  // A trigger riding on a rigid body also answers with that body's transform, not its own.
  hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &hit.collider->transform();
  hit.point = fromBullet(nearest.m_hitPointWorld);
  hit.normal = glm::normalize(fromBullet(nearest.m_hitNormalWorld));
  hit.distance = static_cast<float>(nearest.m_closestHitFraction) * reach;
  return hit;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vector3& centre, float radius, std::int32_t layerMask,
                                                   QueryTriggers triggers) {
  if (!(radius >= 0)) return {};
  buildPending();
  // Radius 0 is accepted and raised to a tiny sphere, which makes the query work as a point test.
  btSphereShape sphere(std::max(radius, 1e-5f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBullet(centre)));
  Overlaps overlaps(probe, layerMask, triggers);
  dynamics_->contactTest(&probe, overlaps);
  // The order in which Bullet finds contacts is no promise to callers; sorting by id_ gives
  // registration order.
  std::sort(overlaps.found.begin(), overlaps.found.end(),
            [](const Collider* a, const Collider* b) { return a->id_ < b->id_; });
  // A member of a local is not moved implicitly on return; without std::move the list would be
  // copied.
  return std::move(overlaps.found);
}

Vector3 PhysicsWorld::closestPoint(const Collider& collider, const Vector3& point) {
  buildPending();
  // A collider can still have no body after the build; its object's position then stands in for a
  // nearest point.
  if (!collider.body_) return collider.transform().position();
  const ColliderShape& built = collider.body_->shapes[static_cast<std::size_t>(collider.shapeIndex_)];
  const btTransform pose = colliderPose(collider);
  // The solver below takes convex shapes only, so a concave one is answered from its world-aligned
  // bounding box: with a box from -1 to 1 on each axis, (3, 0, 0) gives (1, 0, 0), and a point
  // within the box comes back unchanged.
  if (built.concave) {
    btVector3 low, high;
    built.shape->getAabb(pose, low, high);
    return glm::clamp(point, fromBullet(low), fromBullet(high));
  }
  btGjkEpaSolver2::sResults result;
  // Margin 0 makes the query sphere a bare point.
  const btScalar distance = btGjkEpaSolver2::SignedDistance(
      toBullet(point), 0, static_cast<const btConvexShape*>(built.shape.get()), pose, result);
  // Inside or touching, or when the solver finds no separation, the answer is the point itself, as
  // there is no witness to use.
  if (distance <= 0 || result.status != btGjkEpaSolver2::sResults::Separated) return point;
  return fromBullet(result.witnesses[0]);
}

}  // namespace bh
