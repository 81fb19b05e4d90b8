#pragma once
// Random drift of an effect piece: random pushes on its body, a zig-zag that flips its sideways
// direction whenever the new draw is smaller than the last, or plain random steps.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh::effects {

class EFX_Randommove final : public Behaviour {
public:
  Vector3 SpeedMin{0, 0, 0};
  Vector3 SpeedMax{0, 0, 0};
  bool velosityRandom = false;
  bool zigzax = false;
  Vector3 power{0, 0, 0};
  Vector3 powerlast{0, 0, 0};

  void Update() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("SpeedMin", &EFX_Randommove::SpeedMin)
        .field("SpeedMax", &EFX_Randommove::SpeedMax)
        .field("velosityRandom", &EFX_Randommove::velosityRandom)
        .field("zigzax", &EFX_Randommove::zigzax)
        .field("power", &EFX_Randommove::power)
        .field("powerlast", &EFX_Randommove::powerlast);
  }

private:
  void zigzag(float deltaTime);
};

}  // namespace bh::effects
