#pragma once
// The title screen's backdrop: coloured blocks rain onto the melting surface without end (the
// surface hides the blocks it melts and the rain shows them again), while the surface's melting
// speed is driven so that the pile melts, now and then regrows, and pauses.
#include <cstdint>
#include <memory>
#include <vector>

#include "blockmelt/BlockMelt.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"

namespace bh::blockmelt {

class MainMenuAnimation final : public Behaviour {
public:
  static constexpr int blockCount = 100;

  // 0 melting, 1 regrowing, 2 paused.
  std::int32_t meltMode = 0;
  // Made when the object is created, hidden until the rain shows them.
  std::vector<Ref<GameObject>> blocks;
  std::vector<Ref<Rigidbody>> blockRigidbodies;
  std::vector<Ref<Rigidbody>> blueBlocks;
  Ref<BlockMelt> blockMelt;
  Asset<Template> blockPrefab;
  std::vector<Color> colours;
  std::vector<std::shared_ptr<const Material>> colourMaterials;

  void Awake() override;
  void Start() override;

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("meltMode", &MainMenuAnimation::meltMode)
        .field("blueBlocks", &MainMenuAnimation::blueBlocks)
        .field("blockMelt", &MainMenuAnimation::blockMelt)
        .field("blockPrefab", &MainMenuAnimation::blockPrefab)
        .field("colours", &MainMenuAnimation::colours);
  }

private:
  void makeBlocks();
  // In creation order; -1 when every block is shown.
  int firstHiddenBlock() const;
  void drop(GameObject& block, Rigidbody& body);
  Routine DoBlockRain();
  Routine driveMeltingSpeed();
  Routine regrow();
  Routine pause();
};

}  // namespace bh::blockmelt
