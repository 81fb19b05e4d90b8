/*
 * Adds up frame time and counts at most one flash per update, carrying the remainder over.
 */
#include "Beacon.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/Time.h"

namespace bh::example {

void Beacon::Update() {
  sinceFlash_ += Time::deltaTime();
  if (interval <= 0 || sinceFlash_ < interval) return;
  sinceFlash_ -= interval;
  ++flashes;
}

BH_COMPONENT(Beacon)

}  // namespace bh::example
