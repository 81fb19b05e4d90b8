#pragma once
// Flashes every `interval` seconds and counts its flashes: the smallest component a game folder
// can hold, registered by name and set from a template.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::example {

class Beacon : public Behaviour {
public:
  float interval = 1;
  std::int32_t flashes = 0;

  void Update() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("interval", &Beacon::interval).field("flashes", &Beacon::flashes);
  }

private:
  float sinceFlash_ = 0;
};

}  // namespace bh::example
