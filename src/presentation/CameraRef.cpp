/*
 * Destroys the whole object in Start, so its other components go with it.
 */
#include "presentation/CameraRef.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bh::presentation {

void CameraRef::Start() { destroy(gameObject()); }

BH_COMPONENT(CameraRef)

}  // namespace bh::presentation
