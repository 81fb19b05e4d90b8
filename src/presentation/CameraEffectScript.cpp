/*
 * Start hides the rain and leaves the decision to one delayed call that asks Game.
 */
#include "presentation/CameraEffectScript.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/DelayedCalls.h"
#include "play/Game.h"

namespace bh::presentation {

void CameraEffectScript::Start() {
  rainParticle->setActive(false);
  // The text must match the name registered in describe.
  invoke(this, "setEffects", 0.25f);
}

void CameraEffectScript::setEffects() { rainParticle->setActive(play::Game::ins->levelHasRain()); }

BH_COMPONENT(CameraEffectScript)

}  // namespace bh::presentation
