#include "presentation/CameraShake.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace bh::presentation {

void CameraShake::Start() {
  shakeDuration = Time::time();
  defaultRotation = transform().localRotation();
  bReset = false;
}

void CameraShake::Update() {
  if (shakeDuration > Time::time()) {
    shake();
  } else if (!bReset) {
    transform().setLocalRotation(defaultRotation);
    shakeDuration = 0;
    bReset = true;
  }
}

// The frame's own duration is added so that a shake asked for late in a frame still lasts its time.
void CameraShake::shakeCamera(float duration, float amount) {
  shakeDuration = Time::time() + duration + Time::deltaTime();
  shakeAmount = amount;
  bReset = false;
}

void CameraShake::shake() {
  const Vector3 turn = Random::insideUnitSphere() * shakeAmount;
  // The way through Euler angles is not exact, so a turn of nothing leaves the rotation untouched.
  if (turn == Vector3(0)) return;
  transform().setEulerAngles(transform().eulerAngles() + turn);
}

BH_COMPONENT(CameraShake)

}  // namespace bh::presentation
