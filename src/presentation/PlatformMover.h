#pragma once
// A conveyor: every physics step, in every game state, it carries its objects along its own
// forward direction and scrolls its belt texture by game time, so the belt never jumps when steps
// differ in length.
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace bh::presentation {

class PlatformMover final : public Behaviour {
public:
  std::vector<Ref<GameObject>> platformObjects;
  float platformSpeed = 2;          // units per second
  float textureOffsetSpeed = 0.6f;  // texture lengths per second
  Asset<Material> scrollMaterial;   // kept for the level files; the belt is platformRenderer's own copy
  // The renderer on this object, found when it is created.
  Ref<MeshRenderer> platformRenderer;

  void Awake() override;
  void FixedUpdate() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("platformObjects", &PlatformMover::platformObjects)
        .field("platformSpeed", &PlatformMover::platformSpeed)
        .field("textureOffsetSpeed", &PlatformMover::textureOffsetSpeed)
        .field("scrollMaterial", &PlatformMover::scrollMaterial)
        .field("platformRenderer", &PlatformMover::platformRenderer);
  }
};

}  // namespace bh::presentation
