#pragma once
// Throwing from the camera through a pressed pixel, as the game's launchers aim: the thing starts
// 1 unit in front of the eye on the pixel's ray and flies along it.
#include "platform/core/Math.h"

namespace bh {

class Camera;

struct ScreenThrow {
  // The point at depth 1 on the pixel's ray.
  Vector3 start{0, 0, 0};
  // (depth-3 point − depth-1 point) × the speed factor: not normalised, so 2 units per unit of
  // factor at the centre of the screen and longer towards its edges.
  Vector3 velocity{0, 0, 0};
};

// `pixel` from the bottom-left of the screen.
ScreenThrow throwThrough(const Camera& eye, Vector2 pixel, float speedFactor);

}  // namespace bh
