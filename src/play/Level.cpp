/*
 * Supplies random missiles and materials for launches and steps through the tutorial hints. Start
 * gathers the steps and shows the first; each nextTutorial hides the current one, advances the
 * index and schedules activateNextTutorial. An index of -1 means no step is left, and
 * currentStepValid guards each use of it.
 */
#include "play/Level.h"

#include <algorithm>

#include "combat/Missile.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace bh::play {

// The steps are collected from what is active now, so a step the template left hidden never shows.
void Level::Start() {
  tutorialIndex = 0;
  tutorials.clear();
  for (Tutorial* step : gameObject().getComponentsInChildren<Tutorial>(false)) tutorials.emplace_back(step);
  for (auto& step : tutorials) step->gameObject().setActive(false);
  if (!tutorials.empty() && tutorials.front()) tutorials.front()->gameObject().setActive(true);
  else tutorialIndex = -1;
}

// With upgrade 2 and five types there are three candidates, so an index from 0 to 2 is drawn and
// the velocity becomes 10 + 0.5 * 2 = 11. An upgrade past the list is held to its size.
const Asset<Template>& Level::getRandomMissile(std::int32_t upgrade) {
  const std::int32_t types = static_cast<std::int32_t>(missilePrefabs.size());
  const std::int32_t candidates = std::clamp(upgrade + 1, 0, types);
  const std::int32_t chosen = Random::range(0, candidates);
  const Asset<Template>& missile = missilePrefabs.at(chosen);
  missile->getComponent<combat::Missile>()->velocity = 10 + 0.5f * static_cast<float>(candidates - 1);
  return missile;
}

const Asset<Material>& Level::getRandomMissileMaterial() {
  return missileMaterials.at(Random::range(0, static_cast<std::int32_t>(missileMaterials.size())));
}

bool Level::currentStepValid() const {
  return !tutorials.empty() && tutorialIndex >= 0 && tutorialIndex < static_cast<std::int32_t>(tutorials.size()) &&
         tutorials[tutorialIndex];
}

void Level::nextTutorial() {
  if (!currentStepValid()) {
    tutorialIndex = -1;
    return;
  }
  tutorials[tutorialIndex]->gameObject().setActive(false);
  ++tutorialIndex;
  // The index has already advanced here, so after two quick launches from step 0 both delayed
  // calls show step 2.
  if (currentStepValid()) invoke(this, "activateNextTutorial", 1);
  else tutorialIndex = -1;
}

// Reads the index when it runs, so a launch in the meantime decides which step shows.
void Level::activateNextTutorial() {
  if (currentStepValid()) tutorials[tutorialIndex]->gameObject().setActive(true);
}

void Level::closeTutorial() {
  if (currentStepValid()) tutorials[tutorialIndex]->gameObject().setActive(false);
}

BH_COMPONENT(Level)

}  // namespace bh::play
