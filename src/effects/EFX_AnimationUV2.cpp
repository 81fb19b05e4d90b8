/*
 * Keeps no scroll position of its own: each frame it reads the offset back from the material,
 * moves x and stores it, leaving y as it was.
 */
#include "effects/EFX_AnimationUV2.h"

#include "effects/EffectRenderer.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace bh::effects {

void EFX_AnimationUV2::Update() {
  Material& material = rendererOf(gameObject()).material();
  Vector2 offset = material.getTextureOffset("_MainTex");
  offset.x += speed * Time::deltaTime();
  // Both ends wrap, so a negative speed scrolls too.
  if (offset.x > 1) offset.x = 0;
  if (offset.x < 0) offset.x = 1;
  material.setTextureOffset("_MainTex", offset);
}

BH_COMPONENT(EFX_AnimationUV2)

}  // namespace bh::effects
