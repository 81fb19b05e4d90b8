#pragma once
// A perspective camera looking along its object's forward axis. The conversions work with or
// without a window: they use the screen size the game sees.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh {

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};
  Vector3 point(float distance) const { return origin + direction * distance; }
};

// What a camera fills its view with before it draws: the sky, a plain colour, or nothing but a
// fresh depth buffer (to draw over the cameras before it).
enum class CameraClearFlags { Skybox, SolidColor, Depth };

class Camera : public Behaviour {
public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  float depth = 0;  // cameras draw in rising depth order

  // The first active camera on an object tagged "MainCamera" (in the order they were enabled);
  // null when there is none. Looked up among the scene's cameras, not the whole tree.
  static Camera* main();

  void OnEnable() override;
  void OnDisable() override;

  float aspect() const;
  // x, y in pixels from the bottom-left; z is the distance along the viewing axis.
  Vector3 worldToScreenPoint(const Vector3& world) const;
  // The point on the ray through pixel (x, y) whose distance along the viewing axis is z.
  Vector3 screenToWorldPoint(const Vector3& screen) const;
  // From the near plane through the pixel.
  Ray screenPointToRay(const Vector3& screen) const;

  Matrix4 viewMatrix() const;
  Matrix4 projectionMatrix() const;
  // Clip space of the drawing backend: projection × view.
  Matrix4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("clearFlags", &Camera::clearFlags)
        .field("depth", &Camera::depth);
  }
};

}  // namespace bh

BH_ENUM_NAMES(bh::CameraClearFlags, {{"Skybox", bh::CameraClearFlags::Skybox},
                                     {"SolidColor", bh::CameraClearFlags::SolidColor},
                                     {"Depth", bh::CameraClearFlags::Depth}})
