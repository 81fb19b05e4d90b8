#pragma once
// Marks where the camera stands while a level is edited; its object removes itself as soon as the
// scene runs.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::presentation {

class CameraRef final : public Behaviour {
public:
  void Start() override;
};

}  // namespace bh::presentation
