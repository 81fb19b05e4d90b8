#pragma once
// Private to physics/: turns Bullet's contact manifolds after a step into Enter, Stay and Exit
// reports per pair of colliders, and sends them to the behaviours of both objects.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collision.h"

class btDispatcher;

namespace bh {

class Engine;
class Collider;

class ContactReport {
public:
  // Reads the touching pairs of the step just taken.
  void gather(btDispatcher& dispatcher);
  // Reports against the previous step; callbacks may change the world, the reports are copies.
  void dispatch(Engine& engine);
  // A collider that is going away is never reported again.
  void forget(const Collider& collider);

private:
  struct Pair {
    std::uint64_t first = 0, second = 0;  // collider ids, first < second
    Collider* a = nullptr;                // the collider with id `first`
    Collider* b = nullptr;
    bool trigger = false;
    Vector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
    std::array<ContactPoint, 4> points{};  // normals point towards a
    int count = 0;
    bool before(const Pair& other) const {
      return first != other.first ? first < other.first : second < other.second;
    }
    bool same(const Pair& other) const { return first == other.first && second == other.second; }
  };
  enum class Phase { Enter, Stay, Exit };

  void report(Engine& engine, const Pair& pair, Phase phase);
  void tell(Engine& engine, Collider& self, Collider& other, const Pair& pair, bool selfIsA, Phase phase);

  std::vector<Pair> current_, previous_;
  Collision scratch_;
};

}  // namespace bh
