#pragma once
// Where the one shadow map of the directional light looks: an orthographic box around the part of
// the camera's view nearer than `distance`, snapped to whole texels so that shadows do not shimmer
// as the camera moves.
#include "platform/core/Math.h"

namespace bh {

class Camera;

// World space to the shadow map's clip space (x, y, z in [−1, 1] inside the box).
Matrix4 fitDirectionalShadow(const Camera& camera, const Vector3& lightForward, float distance, int mapSize);

}  // namespace bh
