/*
 * Start replaces the rotation the object was placed with, rather than adding a turn to it.
 */
#include "effects/EFX_Randomrotation.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace bh::effects {

void EFX_Randomrotation::Start() { transform().setRotation(Random::rotationUniform()); }

BH_COMPONENT(EFX_Randomrotation)

}  // namespace bh::effects
