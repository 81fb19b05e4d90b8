#pragma once
// A perspective camera looking along its object's forward axis. The conversions work with or
// without a window: they use the screen size the game sees.
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace bh {

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};
  Vector3 point(float distance) const { return origin + direction * distance; }
};

class Camera : public Behaviour {
public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  // The first active camera on an object tagged "MainCamera"; null when there is none.
  static Camera* main();

  float aspect() const;
  // x, y in pixels from the bottom-left; z is the distance along the viewing axis.
  Vector3 worldToScreenPoint(const Vector3& world) const;
  // The point on the ray through pixel (x, y) whose distance along the viewing axis is z.
  Vector3 screenToWorldPoint(const Vector3& screen) const;
  // From the near plane through the pixel.
  Ray screenPointToRay(const Vector3& screen) const;

  Matrix4 viewMatrix() const;
  Matrix4 projectionMatrix() const;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("backgroundColor", &Camera::backgroundColor);
  }
};

}  // namespace bh
