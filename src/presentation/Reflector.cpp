/*
 * Registers a component that only carries data for others to read.
 */
#include "presentation/Reflector.h"

#include "platform/assets/FieldCodec.h"

namespace bh::presentation {

BH_COMPONENT(Reflector)

}  // namespace bh::presentation
