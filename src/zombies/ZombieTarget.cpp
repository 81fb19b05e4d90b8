/*
 * Applies BH_COMPONENT to ZombieTarget, whose describe adds no fields.
 */
#include "zombies/ZombieTarget.h"

#include "platform/assets/FieldCodec.h"

namespace bh::zombies {

BH_COMPONENT(ZombieTarget)

}  // namespace bh::zombies
