/*
 * Clears the exploded flag when an instance starts, whatever it carried.
 */
#include "combat/Missile.h"

#include "platform/assets/FieldCodec.h"

namespace bh::combat {

void Missile::Start() { bshaked = false; }

BH_COMPONENT(Missile)

}  // namespace bh::combat
