#pragma once
// Switches the rain effect by the camera on for levels that have rain, a moment after the scene
// starts; it is off until then.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace bh::presentation {

class CameraEffectScript final : public Behaviour {
public:
  Ref<GameObject> rainParticle;

  void Start() override;
  // Called by name, "setEffects", 0.25 s after the start.
  void setEffects();

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("rainParticle", &CameraEffectScript::rainParticle).method("setEffects", &CameraEffectScript::setEffects);
  }
};

}  // namespace bh::presentation
