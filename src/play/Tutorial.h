#pragma once
// One tutorial step below a level root; its hint objects (hands) are shown and hidden with it.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace bh::play {

class Tutorial final : public Behaviour {
public:
  static inline Ref<Tutorial> ins;

  // Only entry 0 is ever touched by code.
  std::vector<Ref<GameObject>> handPrefabs;
  // How many times nextStep has run.
  std::int32_t step = 0;

  void Awake() override;
  // For the step's own controls: counts, and on the first three templates hides the first hand.
  void nextStep();

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("handPrefabs", &Tutorial::handPrefabs)
        .field("step", &Tutorial::step)
        .method("nextStep", &Tutorial::nextStep);
  }
};

}  // namespace bh::play
