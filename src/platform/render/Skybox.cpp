#include "platform/render/Skybox.h"

#include "platform/assets/FieldCodec.h"
#include "platform/core/Engine.h"

namespace bh {

RenderSettings& RenderSettings::current() { return Engine::current().scene().service<RenderSettings>(); }

BH_COMPONENT(Skybox)

}  // namespace bh
