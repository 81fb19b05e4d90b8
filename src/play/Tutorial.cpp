#include "play/Tutorial.h"

#include "platform/assets/FieldCodec.h"
#include "play/Game.h"

namespace bh::play {

void Tutorial::Awake() {
  ins = this;
  step = 0;
}

// The first three levels teach; from the fourth a step only counts.
void Tutorial::nextStep() {
  ++step;
  if (Game::ins->getLevelToLoad() <= 3) handPrefabs.at(0).require().setActive(false);
}

BH_COMPONENT(Tutorial)

}  // namespace bh::play
