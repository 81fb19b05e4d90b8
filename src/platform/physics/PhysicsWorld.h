#pragma once
// Private to physics/: the Bullet world of one scene. Components register as they are enabled;
// their Bullet bodies are built lazily, before a step, a query or a rigid-body call, so a
// template's fields are all set and its whole tree is awake by then.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/ContactReport.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsSystem.h"

namespace bh {

class Collider;
class Rigidbody;
class Engine;

// Bullet's world, opened up for the contacts it predicted for swept bodies in the last step.
class SweptWorld final : public btDiscreteDynamicsWorld {
public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  // Calls `seen(body0, body1)` for each predicted pair, then lets them go: Bullet would keep them
  // until the next step, pointing at bodies that may be destroyed meanwhile.
  std::vector<const btPersistentManifold*> predictedContacts() const {
    std::vector<const btPersistentManifold*> manifolds;
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) manifolds.push_back(m_predictiveManifolds[i]);
    return manifolds;
  }
  template <class Seen>
  void takePredictedContacts(Seen&& seen) {
    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
      seen(*m_predictiveManifolds[i]->getBody0(), *m_predictiveManifolds[i]->getBody1());
    releasePredictiveContacts();
  }
};

class PhysicsWorld final : public SceneService {
public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  void colliderEnabled(Collider& collider);
  void colliderDisabled(Collider& collider);
  void colliderDestroyed(Collider& collider);
  // Its shape, centre or trigger flag changed: its body is rebuilt.
  void colliderChanged(Collider& collider);
  void rigidbodyEnabled(Rigidbody& rigidbody);
  void rigidbodyDisabled(Rigidbody& rigidbody);
  // Switched between kinematic and dynamic: rebuilt at once, so a following push acts on the new kind.
  void rigidbodyKindChanged(Rigidbody& rigidbody);
  // Mass, drag, gravity, rotation freeze, sleep threshold, collision detection.
  void applySettings(PhysicsBody& body);

  void buildPending();
  void step(Engine& engine, float deltaTime);
  // The scene is unloading: every body leaves Bullet at once, and what goes afterwards only drops
  // its bookkeeping; removing bodies one by one costs Bullet a search per body.
  void close();

  std::optional<RaycastHit> raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    std::int32_t layerMask, QueryTriggers triggers);
  std::vector<Collider*> overlapSphere(const Vector3& centre, float radius, std::int32_t layerMask,
                                       QueryTriggers triggers);
  Vector3 closestPoint(const Collider& collider, const Vector3& point);

  LayerMatrix& layers() { return *layers_; }
  // Pairs already touching across a changed pair of layers are dropped or found again.
  void layersChanged(int layerA, int layerB);
  void setGravity(const Vector3& gravity);
  Vector3 gravity() const;
  bool pairAllowed(const PhysicsBody& a, const PhysicsBody& b) const;

  // How many Bullet bodies exist; tests read it.
  std::size_t bodyCount() const { return bodies_.size(); }

private:
  struct Filter final : btOverlapFilterCallback {
    PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
  };

  Rigidbody* ownerOf(const Collider& collider) const;
  void build(Rigidbody* owner, const std::vector<Collider*>& colliders, bool trigger);
  void adoptShapes(PhysicsBody& body, const std::vector<Collider*>& colliders);
  btCollisionShape& collisionShape(PhysicsBody& body);
  void addTrigger(PhysicsBody& body, btCollisionShape& shape);
  void addRigid(PhysicsBody& body, btCollisionShape& shape);
  void removeBody(PhysicsBody& body, bool requeue);
  void forgetRider(PhysicsBody& body);
  void rebuild(PhysicsBody& body);
  // Rebuilds a rigid body's own body from every collider that now belongs to it.
  void regroup(Rigidbody& rigidbody);
  btTransform bodyPose(const PhysicsBody& body) const;
  btTransform childPose(const PhysicsBody& body, const Collider& collider) const;
  btTransform colliderPose(const Collider& collider) const;
  // True when the body must be rebuilt.
  bool syncBody(PhysicsBody& body);
  void pushPose(PhysicsBody& body);
  bool resizeShapes(PhysicsBody& body, bool moved);
  void updateInertia(PhysicsBody& body);
  // Continuous collision detection on or off, sized to the body's shape.
  void applySweep(PhysicsBody& body);
  float sweptRadius(const PhysicsBody& body) const;
  void writeBack();
  // Bodies stopped by a sweep keep the speed they had before it for the contact they report next.
  void keepSweptSpeeds();
  // Contact points cached on a resized shape are moved onto its new surface.
  void moveContactsWithSurfaces();
  void consumeChanges();

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<SweptWorld> dynamics_;
  Filter filter_;
  LayerMatrix ownLayers_;
  LayerMatrix* layers_ = &ownLayers_;

  std::vector<std::unique_ptr<PhysicsBody>> bodies_;
  std::vector<Ref<Collider>> pendingColliders_;
  std::vector<Ref<Rigidbody>> pendingRigidbodies_;
  std::uint64_t nextBodyId_ = 1;
  std::uint64_t nextColliderId_ = 1;
  std::uint64_t buildPass_ = 0;  // marks the colliders one buildPending has taken
  // The triggers riding on each rigid body, so that one going finds its own.
  std::unordered_map<const Rigidbody*, std::vector<PhysicsBody*>> riders_;
  bool closing_ = false;
  ContactReport contacts_;
};

}  // namespace bh
