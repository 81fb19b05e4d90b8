/*
 * Aims a throw by unprojecting one pixel at two depths, 1 and 3, and scaling the difference
 * between them.
 */
#include "platform/render/ScreenThrow.h"

#include "platform/render/Camera.h"

namespace bh {

ScreenThrow throwThrough(const Camera& eye, Vector2 pixel, float speedFactor) {
  const Vector3 nearPoint = eye.screenToWorldPoint({pixel.x, pixel.y, 1});
  const Vector3 farPoint = eye.screenToWorldPoint({pixel.x, pixel.y, 3});
  return {nearPoint, (farPoint - nearPoint) * speedFactor};
}

}  // namespace bh
