#pragma once
// A surface that bounces missiles on instead of letting them explode; the missile's impact reads
// it and gains this speed along the reflector's forward direction.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::presentation {

class Reflector final : public Behaviour {
public:
  float reflectMultiplier = 5;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("reflectMultiplier", &Reflector::reflectMultiplier);
  }
};

}  // namespace bh::presentation
