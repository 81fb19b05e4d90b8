/*
 * Converts points between the world and screen pixels, and builds the view and projection
 * matrices. Both conversions rest on one fact: at distance d along the viewing axis, the view
 * reaches d * tan(fieldOfView / 2) above and below the axis, and that times the aspect to each
 * side. Cameras enter the scene's RenderWorld when enabled and leave it when disabled, and main()
 * searches that list.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/assets/FieldCodec.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderWorld.h"

namespace bh {

Camera* Camera::main() {
  const auto* world = Engine::current().scene().findService<RenderWorld>();
  if (!world) return nullptr;
  for (Camera* camera : world->cameras)
    if (camera->isActiveAndEnabled() && camera->gameObject().compareTag("MainCamera")) return camera;
  return nullptr;
}

void Camera::OnEnable() { gameObject().scene().service<RenderWorld>().cameras.enter(this); }
void Camera::OnDisable() { gameObject().scene().service<RenderWorld>().cameras.leave(this); }

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }

Vector3 Camera::worldToScreenPoint(const Vector3& world) const {
  const Vector3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  const float halfHeight = std::tan(glm::radians(fieldOfView) / 2);
  const float distance = local.z;
  // Dividing by the view's half extent at this depth maps the visible range to -1..1. With a 90
  // degree field of view halfHeight is 1, so local y 2 at distance 4 gives 0.5, which is pixel 450
  // on a screen 600 high.
  const float x = local.x / (distance * halfHeight * aspect());
  const float y = local.y / (distance * halfHeight);
  return {(x + 1) / 2 * static_cast<float>(Screen::width()), (y + 1) / 2 * static_cast<float>(Screen::height()),
          distance};
}

Vector3 Camera::screenToWorldPoint(const Vector3& screen) const {
  const float halfHeight = std::tan(glm::radians(fieldOfView) / 2);
  const float x = screen.x / static_cast<float>(Screen::width()) * 2 - 1;
  const float y = screen.y / static_cast<float>(Screen::height()) * 2 - 1;
  const Vector3 local(x * screen.z * halfHeight * aspect(), y * screen.z * halfHeight, screen.z);
  return transform().position() + transform().rotation() * local;
}

Ray Camera::screenPointToRay(const Vector3& screen) const {
  // The direction is the normalised offset from the camera to this point, so nearClipPlane must
  // not be zero.
  const Vector3 onNearPlane = screenToWorldPoint({screen.x, screen.y, nearClipPlane});
  return {onNearPlane, glm::normalize(onNearPlane - transform().position())};
}

Matrix4 Camera::viewMatrix() const {
  // Our space is left-handed and GL's is right-handed: flip z after moving into camera space.
  const Matrix4 cameraToWorld =
      glm::translate(Matrix4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::projectionMatrix() const {
  // By default glm::perspective looks down negative z, which is what the flip in viewMatrix()
  // provides for.
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

BH_COMPONENT(Camera)

}  // namespace bh
