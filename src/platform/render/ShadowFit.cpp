#include "platform/render/ShadowFit.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace bh {

Matrix4 fitDirectionalShadow(const Camera& camera, const Vector3& lightForward, float distance, int mapSize) {
  // A sphere around the view slice keeps the box the same size whichever way the camera turns.
  const float halfHeight = distance * std::tan(glm::radians(camera.fieldOfView) / 2);
  const float halfWidth = halfHeight * camera.aspect();
  const float radius = std::sqrt(distance * distance / 4 + halfHeight * halfHeight + halfWidth * halfWidth);
  const Vector3 centre = camera.transform().position() + camera.transform().forward() * (distance / 2);

  const Vector3 forward = glm::normalize(lightForward);
  const Vector3 up = std::abs(forward.y) > 0.99f ? axis::forward : axis::up;
  // Right-handed look-at with the light looking down −Z, as GL's clip space wants.
  Matrix4 view = glm::lookAt(Vector3(0, 0, 0), forward, up);
  // Snap the centre, seen from the light, to the texel grid.
  const float texel = 2 * radius / static_cast<float>(mapSize);
  Vector4 centreInLight = view * Vector4(centre, 1);
  centreInLight.x = std::floor(centreInLight.x / texel) * texel;
  centreInLight.y = std::floor(centreInLight.y / texel) * texel;
  // Casters behind the slice (towards the light) still need to land in the map.
  const float depthBehind = radius * 3;
  const Matrix4 projection =
      glm::ortho(centreInLight.x - radius, centreInLight.x + radius, centreInLight.y - radius, centreInLight.y + radius,
                 -centreInLight.z - depthBehind, -centreInLight.z + radius);
  return projection * view;
}

}  // namespace bh
