#pragma once
// Turns its object at a steady rate and says so once a second; the demo scene's sign of life.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::demo {

class DemoSpinner : public Behaviour {
public:
  float degreesPerSecond = 90;

  void Start() override;
  void Update() override;
  void report();

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("degreesPerSecond", &DemoSpinner::degreesPerSecond).method("report", &DemoSpinner::report);
  }
};

}  // namespace bh::demo
