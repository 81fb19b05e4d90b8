#pragma once
// Queries and settings of the loaded scene's physics world.
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace bh {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // null for static scenery
  // The body's transform when the collider has one, else the collider's own.
  Transform* transform = nullptr;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 1, 0};
  float distance = 0;
  GameObject& gameObject() const;
};

enum class QueryTriggers { Ignore, Collide };

namespace Physics {

inline constexpr std::int32_t AllLayers = -1;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// The nearest collider on the ray within `maxDistance`, on a layer in `layerMask`.
std::optional<RaycastHit> raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                                  std::int32_t layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::Ignore);
// Every collider touching the sphere, on a layer in `layerMask`, in registration order.
std::vector<Collider*> overlapSphere(const Vector3& centre, float radius, std::int32_t layerMask = AllLayers,
                                     QueryTriggers triggers = QueryTriggers::Ignore);

// Switches collisions between two layers off (or on again) for every world of this engine, now
// and in scenes loaded later.
void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool getIgnoreLayerCollision(int layerA, int layerB);

Vector3 gravity();
void setGravity(const Vector3& gravity);

}  // namespace Physics
}  // namespace bh
