#pragma once
// Shakes the main camera's orientation for a short while (a missile's explosion, a tap on a
// prop), then puts it back exactly as it was when the scene started.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh::presentation {

class CameraShake final : public Behaviour {
public:
  // The game time at which the current shake ends, despite the name; 0 once undone.
  float shakeDuration = 0;
  // Degrees of random turn added each frame of a shake.
  float shakeAmount = 0;
  Quaternion defaultRotation{1, 0, 0, 0};
  bool bReset = false;

  void Start() override;
  void Update() override;

  // Ends `duration` seconds after this frame; a shake already running is replaced, not added to.
  void shakeCamera(float duration, float amount);
  void shake();

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("shakeDuration", &CameraShake::shakeDuration)
        .field("shakeAmount", &CameraShake::shakeAmount)
        .field("defaultRotation", &CameraShake::defaultRotation)
        .field("bReset", &CameraShake::bReset)
        .method("shake", &CameraShake::shake);
  }
};

}  // namespace bh::presentation
