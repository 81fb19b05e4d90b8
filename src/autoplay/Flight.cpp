#include "autoplay/Flight.h"

#include <cmath>

#include "combat/Missile.h"
#include "platform/physics/Physics.h"
#include "zombies/ZombieAI.h"

namespace bh::autoplay {
namespace {

constexpr float steeringPush = 2;
// The physics step, which falling flights are followed in.
constexpr float step = 0.02f;
// Looked past after a hit on something that moves: more than a zombie is thick along a camera ray.
constexpr float lookPast = 1.0f;

bool movesOnItsOwn(GameObject& object) {
  return object.getComponent<zombies::ZombieAI>() || object.getComponent<combat::Missile>();
}

// The first scenery hit on the segment, looking past zombies and missiles.
std::optional<RaycastHit> sceneryOn(const Vector3& from, const Vector3& to) {
  Vector3 origin = from;
  const Vector3 direction = to - from;
  float left = glm::length(direction);
  if (left < 1e-6f) return std::nullopt;
  const Vector3 unit = direction / left;
  for (int skipped = 0; skipped < 8 && left > 0; ++skipped) {
    auto hit = Physics::raycast(origin, unit, left);
    if (!hit) return std::nullopt;
    if (!movesOnItsOwn(hit->gameObject())) return hit;
    const float advance = hit->distance + lookPast;
    origin += unit * advance;
    left -= advance;
  }
  return std::nullopt;
}

}  // namespace

int steeringSide(float x, int width) {
  if (x < static_cast<float>(width / 2 - width / 4)) return -1;
  if (x > static_cast<float>(width / 4 + width / 2)) return 1;
  return 0;
}

Launch launchFrom(const Camera& eye, Vector2 pixel, const MissileModel& model, int screenWidth) {
  const Vector3 nearPoint = eye.screenToWorldPoint({pixel.x, pixel.y, 1});
  const Vector3 farPoint = eye.screenToWorldPoint({pixel.x, pixel.y, 3});
  Launch launch{nearPoint, (farPoint - nearPoint) * model.speedFactor};
  launch.velocity.x += static_cast<float>(steeringSide(pixel.x, screenWidth)) * steeringPush;
  return launch;
}

// Falling under drag k: v(t) = v∞ + (v0 − v∞)·e^(−kt) with v∞ = g / k, integrated; without drag,
// the parabola. Close to what the physics steps give, and cheap enough to ask often.
Vector3 positionAt(const Launch& launch, const MissileModel& model, float seconds) {
  if (!model.falls) return launch.start + launch.velocity * seconds;
  if (model.drag < 1e-4f) return launch.start + launch.velocity * seconds + model.gravity * (0.5f * seconds * seconds);
  const Vector3 terminal = model.gravity / model.drag;
  return launch.start + terminal * seconds +
         (launch.velocity - terminal) * ((1 - std::exp(-model.drag * seconds)) / model.drag);
}

std::optional<Landing> landing(const Launch& launch, const MissileModel& model, float longestFlight) {
  if (!model.falls) {
    const float speed = glm::length(launch.velocity);
    if (speed < 1e-6f) return std::nullopt;
    auto hit = sceneryOn(launch.start, positionAt(launch, model, longestFlight));
    if (!hit) return std::nullopt;
    return Landing{hit->point, glm::distance(launch.start, hit->point) / speed, &hit->gameObject()};
  }
  Vector3 from = launch.start, velocity = launch.velocity;
  const float keep = std::exp(-model.drag * step);
  for (float flown = step; flown <= longestFlight + 1e-4f; flown += step) {
    velocity = (velocity + model.gravity * step) * keep;
    const Vector3 to = from + velocity * step;
    if (auto hit = sceneryOn(from, to)) {
      const float share = hit->distance / std::max(glm::distance(from, to), 1e-6f);
      return Landing{hit->point, flown - step * (1 - share), &hit->gameObject()};
    }
    from = to;
  }
  return std::nullopt;
}

}  // namespace bh::autoplay
