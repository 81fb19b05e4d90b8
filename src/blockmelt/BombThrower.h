#pragma once
// How a block-melt level is played: a press throws a bomb from the main camera along the ray
// through the pressed point, as many times as the level's GlobalLogic allows. The last throw ends
// the level's play, and the controller's level end begins. Nothing is thrown while the in-game menu
// is open, once the level is finished, or by a press on the screen's bar.
#include <cstdint>

#include "platform/assets/Assets.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh::blockmelt {

class GlobalLogic;

class BombThrower final : public Behaviour {
public:
  // The thrown bomb: a template with a rigid body and a Bomb on its root.
  Asset<Template> bomb;
  // Times the ray vector from depth 1 to depth 3 (2 units at the screen's centre): its speed.
  float speedFactor = 9;
  // A bomb that meets nothing is removed after this many seconds.
  float bombLifetime = 6;
  // Bombs thrown so far in this level.
  std::int32_t thrown = 0;

  void Update() override;

  // Throws left of the level's allowance; 0 without a controller.
  std::int32_t throwsLeft() const;
  // Throws one bomb through `pixel` (from the bottom-left) and counts it; the last one starts the
  // level end. Presses go through here, and so may a script.
  void throwAt(Vector2 pixel);

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("bomb", &BombThrower::bomb)
        .field("speedFactor", &BombThrower::speedFactor)
        .field("bombLifetime", &BombThrower::bombLifetime)
        .field("thrown", &BombThrower::thrown)
        .method("throwsLeft", &BombThrower::throwsLeft);
  }

private:
  bool mayThrow(const GlobalLogic& logic) const;
};

}  // namespace bh::blockmelt
