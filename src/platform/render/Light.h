#pragma once
// A light: one directional light (the sun, with the shadow map) and any number of point lights,
// of which the brightest near the camera are drawn.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh {

enum class LightType { Directional, Point };

class Light : public Behaviour {
public:
  LightType type = LightType::Point;
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float range = 10;     // point lights reach no further
  bool shadows = true;  // directional lights only

  void OnEnable() override;
  void OnDisable() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("shadows", &Light::shadows);
  }
};

}  // namespace bh

BH_ENUM_NAMES(bh::LightType, {{"Directional", bh::LightType::Directional}, {"Point", bh::LightType::Point}})
