#pragma once
// A free-look camera: while the secondary mouse button is held, the pointer's motion turns it
// (pitch kept short of straight up and down); holding U lifts it far above the scene.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::blockmelt {

class LookCamera final : public Behaviour {
public:
  static constexpr float maximumPitch = 89.5f;

  // Kept for the scenes that set them; the camera does not move by itself.
  float speedNormal = 10;
  float speedFast = 50;
  float mouseSensitivityX = 5;
  float mouseSensitivityY = 5;
  // Degrees of pitch, positive looking up.
  float rotY = 0;

  void Start() override;
  void Update() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("speedNormal", &LookCamera::speedNormal)
        .field("speedFast", &LookCamera::speedFast)
        .field("mouseSensitivityX", &LookCamera::mouseSensitivityX)
        .field("mouseSensitivityY", &LookCamera::mouseSensitivityY)
        .field("rotY", &LookCamera::rotY);
  }
};

}  // namespace bh::blockmelt
