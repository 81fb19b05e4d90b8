#include "effects/EFX_AnimationUV.h"

#include <cmath>
#include <limits>

#include "effects/EffectRenderer.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace bh::effects {

namespace {

// Truncated toward zero; a count past the int range (a huge rate, a clock set far off) holds at its
// end instead of being undefined.
std::int32_t truncated(float frames) {
  const double value = frames;
  if (std::isnan(value)) return 0;
  if (value <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  if (value >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

}  // namespace

void EFX_AnimationUV::Start() { offsettime = Time::time(); }

void EFX_AnimationUV::Update() {
  index = truncated((Time::time() - offsettime) * framesPerSecond);
  if (!play) return;
  // A sheet without cells has nothing to show (and nothing to divide by).
  if (uvAnimationTileX <= 0 || uvAnimationTileY <= 0) return;
  const std::int64_t cells = std::int64_t{uvAnimationTileX} * uvAnimationTileY;
  index = static_cast<std::int32_t>(index % cells);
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
