// The core's own component types, registered here because registration binds their fields to the
// file codecs, which live in this folder.
#include "platform/assets/FieldCodec.h"
#include "platform/core/Transform.h"

namespace bh {
BH_COMPONENT(Transform)
}  // namespace bh
