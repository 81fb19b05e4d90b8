#include "effects/EFX_AnimationUV.h"

#include "effects/EffectRenderer.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace bh::effects {

void EFX_AnimationUV::Start() { offsettime = Time::time(); }

void EFX_AnimationUV::Update() {
  index = static_cast<std::int32_t>((Time::time() - offsettime) * framesPerSecond);
  if (!play) return;
  const std::int32_t cells = uvAnimationTileX * uvAnimationTileY;
  // A sheet without cells has nothing to show (and nothing to divide by).
  if (cells <= 0) return;
  index %= cells;
  showCell();
  if (!loop && index >= cells - 1) {
    play = false;
    if (Hidewhenstopplaying) rendererOf(gameObject()).setEnabled(false);
  }
}

void EFX_AnimationUV::showCell() {
  const auto columns = static_cast<float>(uvAnimationTileX), rows = static_cast<float>(uvAnimationTileY);
  const auto u = static_cast<float>(index % uvAnimationTileX), v = static_cast<float>(index / uvAnimationTileX);
  Material& material = rendererOf(gameObject()).material();
  material.setTextureScale("_MainTex", {1 / columns, 1 / rows});
  material.setTextureOffset("_MainTex", {u / columns, 1 - 1 / rows - v / rows});
}

BH_COMPONENT(EFX_AnimationUV)

}  // namespace bh::effects
