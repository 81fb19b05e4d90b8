#pragma once
// A second launcher a camera may carry: it launches like MissileManager, but at every new press
// while the level has missiles, with no fire interval. The orbit settings are kept for the scenes
// that set them; no rule reads them.
#include "platform/assets/Assets.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"

namespace bh::combat {

class MouseOrbit final : public Behaviour {
public:
  // The one created last.
  static inline Ref<MouseOrbit> Instance;

  // The template of the type chosen at the latest launch.
  Asset<Template> projectile;
  float distance = 5;
  float yMinLimit = -5;
  float yMaxLimit = 70;
  // The object's Euler y and x angles before its first frame.
  float x = 0;
  float y = 0;
  Ref<Transform> cachedTransform;

  void Awake() override;
  void Start() override;
  void Update() override;

  void checkLevelEnd();

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("projectile", &MouseOrbit::projectile)
        .field("distance", &MouseOrbit::distance)
        .field("yMinLimit", &MouseOrbit::yMinLimit)
        .field("yMaxLimit", &MouseOrbit::yMaxLimit)
        .field("x", &MouseOrbit::x)
        .field("y", &MouseOrbit::y)
        .method("checkLevelEnd", &MouseOrbit::checkLevelEnd);
  }

private:
  void launch();
};

}  // namespace bh::combat
