#pragma once
// A flip-book on its renderer's main texture: a sheet of `uvAnimationTileX` × `uvAnimationTileY`
// cells shown left to right along the top row first, `framesPerSecond` of them a second from the
// start. Without `loop` it stops on the last cell, and with `Hidewhenstopplaying` it then
// switches the renderer off.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::effects {

class EFX_AnimationUV final : public Behaviour {
public:
  std::int32_t uvAnimationTileX = 24;
  std::int32_t uvAnimationTileY = 1;
  float framesPerSecond = 10;
  bool loop = false;
  bool play = true;
  std::int32_t index = 0;
  float offsettime = 0;
  bool Hidewhenstopplaying = false;

  void Start() override;
  void Update() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("uvAnimationTileX", &EFX_AnimationUV::uvAnimationTileX)
        .field("uvAnimationTileY", &EFX_AnimationUV::uvAnimationTileY)
        .field("framesPerSecond", &EFX_AnimationUV::framesPerSecond)
        .field("loop", &EFX_AnimationUV::loop)
        .field("play", &EFX_AnimationUV::play)
        .field("index", &EFX_AnimationUV::index)
        .field("offsettime", &EFX_AnimationUV::offsettime)
        .field("Hidewhenstopplaying", &EFX_AnimationUV::Hidewhenstopplaying);
  }

private:
  void showCell();
};

}  // namespace bh::effects
