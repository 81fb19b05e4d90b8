#pragma once
// A loose physics block on a level's platform. Each block counts itself into the level's blocks;
// once the level's first missile has flown its colour shows whether it moves (green), and a block
// that is knocked hard turns grey for good. An untouched block that slides into a "PlatformEnd"
// volume counts against the player.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace bh::combat {

class Block final : public Behaviour {
public:
  // Knocked: grey for good, no longer updated and never counted at a platform end.
  bool bScoreAdded = false;
  Ref<Rigidbody> rb;
  // The material's colour before the first frame.
  Color defaultColor{1, 1, 1, 1};
  // A state colour is shown instead of the default one.
  bool bColorChanged = false;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("bScoreAdded", &Block::bScoreAdded)
        .field("rb", &Block::rb)
        .field("defaultColor", &Block::defaultColor)
        .field("bColorChanged", &Block::bColorChanged);
  }

private:
  void showKnocked();
  void showColor(const Color& color);

  // The first mesh renderer on the block or below it: the block's look.
  Ref<MeshRenderer> look_;
};

}  // namespace bh::combat
