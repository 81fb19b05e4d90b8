/*
 * Turns the camera by pointer motion while the secondary button is held, and moves it to a fixed
 * height while U is held.
 */
#include "blockmelt/LookCamera.h"

#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace bh::blockmelt {

namespace {
constexpr int secondaryButton = 1;
}

// A body under the camera would otherwise turn it with every knock.
void LookCamera::Start() {
  if (auto* body = getComponent<Rigidbody>()) body->setFreezeRotation(true);
}

void LookCamera::Update() {
  if (Input::getMouseButton(secondaryButton)) {
    const float yaw = transform().localEulerAngles().y + Input::getAxis("Mouse X") * mouseSensitivityX;
    // Pitch accumulates in its own signed field, so it can be clamped evenly about 0.
    rotY = std::clamp(rotY + Input::getAxis("Mouse Y") * mouseSensitivityY, -maximumPitch, maximumPitch);
    // Negated because rotY is positive looking up; roll is reset to 0.
    transform().setLocalEulerAngles({-rotY, yaw, 0});
  }
  if (Input::getKey("U")) transform().setLocalPosition({0, 3500, 0});
}

BH_COMPONENT(LookCamera)

}  // namespace bh::blockmelt
