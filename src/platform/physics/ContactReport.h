#pragma once
// Private to physics/: turns Bullet's contact manifolds after a step into Enter, Stay and Exit
// reports per pair of colliders, and sends them to the behaviours of both objects.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collision.h"

class btDispatcher;
class btPersistentManifold;

namespace bh {

class Engine;
class Collider;
class Rigidbody;
class Behaviour;
struct PhysicsBody;

class ContactReport {
public:
  // Reads the touching pairs of the step just taken, with the predicted contacts of swept bodies
  // that the solver pushed on.
  void gather(btDispatcher& dispatcher, const std::vector<const btPersistentManifold*>& predicted = {});
  // Reports against the previous step; callbacks may change the world, the reports are copies.
  void dispatch(Engine& engine);
  // A collider that is going away is never reported again. Its pairs are dropped at the next
  // dispatch, all at once, so that a scene's worth of colliders going costs one pass.
  void forget(const Collider& collider);
  // Whether a behaviour other than the physics components sits where this body's contacts are
  // told. Pairs of two unheard bodies are skipped, which spares the resting heaps of scenery.
  static bool heard(const PhysicsBody& body);

private:
  // Small, since every touching pair is sorted every step; its points live in points_.
  struct Pair {
    std::uint64_t first = 0, second = 0;  // collider ids, first < second
    Collider* a = nullptr;                // the collider with id `first`
    Collider* b = nullptr;
    Rigidbody* bodyA = nullptr;
    Rigidbody* bodyB = nullptr;
    Vector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
    std::uint32_t pointStart = 0;  // normals point towards a
    std::uint16_t pointCount = 0;
    bool trigger = false;
    bool before(const Pair& other) const { return first != other.first ? first < other.first : second < other.second; }
    bool same(const Pair& other) const { return first == other.first && second == other.second; }
  };
  enum class Phase { Enter, Stay, Exit };

  void add(const btPersistentManifold& manifold, bool predicted);
  void dropForgotten();
  void report(Engine& engine, const Pair& pair, Phase phase);
  void tell(Engine& engine, Collider& self, Collider& other, const Pair& pair, bool selfIsA, Phase phase);
  // Fills the Collision a collision callback is given, as `self` sees it.
  void describe(Collider& self, Collider& other, Rigidbody* otherBody, const Pair& pair, bool selfIsA, Phase phase);
  void notify(Engine& engine, Behaviour& behaviour, Collider& other, bool trigger, Phase phase);

  std::vector<Pair> current_, previous_;
  std::vector<ContactPoint> points_;      // of current_
  std::vector<std::uint64_t> forgotten_;  // collider ids, until the next dispatch
  bool dispatching_ = false;
  Collision scratch_;
};

}  // namespace bh
