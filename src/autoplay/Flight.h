#pragma once
// How a missile flies from a press, as a player learns it by watching: it leaves the camera on the
// ray through the pressed pixel at the speed factor of its type times the ray's length between
// depths 1 and 3, presses in the outer quarters of the screen turn it aside (2 units/s along x), and
// heavy types fall and slow down. The autoplayer predicts with this; it never launches anything.
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"

namespace bh::autoplay {

// What a missile type does in the air.
struct MissileModel {
  float speedFactor = 10;
  bool falls = false;
  float drag = 0;
  Vector3 gravity{0, -9.81f, 0};
};

struct Launch {
  Vector3 start{0, 0, 0};
  Vector3 velocity{0, 0, 0};
};

// -1 for the left quarter of a screen `width` pixels wide, +1 for the right one, 0 between them.
int steeringSide(float x, int width);
Launch launchFrom(const Camera& eye, Vector2 pixel, const MissileModel& model, int screenWidth);
// Where the missile is `seconds` after it starts moving, in free flight.
Vector3 positionAt(const Launch& launch, const MissileModel& model, float seconds);

// Where the flight first meets the scenery and props (zombies and other missiles are looked past:
// they move, and are judged by the caller), and after how long; none when it flies away.
struct Landing {
  Vector3 point{0, 0, 0};
  float seconds = 0;
  GameObject* hit = nullptr;
};
std::optional<Landing> landing(const Launch& launch, const MissileModel& model, float longestFlight);

}  // namespace bh::autoplay
