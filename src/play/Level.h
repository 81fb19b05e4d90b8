#pragma once
// The definition of one level, on the level template's root: the missile supply, which missile
// templates and materials a launch may use, how aggressive the zombies are, and the tutorial steps
// shown one per launch.
#include <cstdint>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/Material.h"
#include "play/Tutorial.h"

namespace bh::play {

class Level final : public Behaviour {
public:
  // Missiles still available; lowered by one per launch, never below 0.
  std::int32_t missileCount = 0;
  // Entry k can be launched once the integer upgrade level is at least k.
  std::vector<Asset<Template>> missilePrefabs;
  std::vector<Asset<Material>> missileMaterials;
  // 0 leaves the zombies' own pace; 1 to 3 make them wander less, 2 and 3 run and turn faster.
  std::int32_t levelDifficulty = 0;
  // The sky while this level plays; none keeps the scene's.
  Asset<Material> skyMaterial;
  std::vector<Ref<Tutorial>> tutorials;
  // The step shown now; -1 when there is none.
  std::int32_t tutorialIndex = -1;

  void Start() override;

  // Writes the chosen template's `velocity` (10 + 0.5 per further type unlocked), which every
  // missile made from it afterwards carries.
  const Asset<Template>& getRandomMissile(std::int32_t upgrade);
  const Asset<Material>& getRandomMissileMaterial();
  // Hides the current step and shows the next one a second later.
  void nextTutorial();
  void activateNextTutorial();
  // Hides the current step without advancing; for the template's own controls.
  void closeTutorial();

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("missileCount", &Level::missileCount)
        .field("missilePrefabs", &Level::missilePrefabs)
        .field("missileMaterials", &Level::missileMaterials)
        .field("levelDifficulty", &Level::levelDifficulty)
        .field("skyMaterial", &Level::skyMaterial)
        .field("tutorials", &Level::tutorials)
        .field("tutorialIndex", &Level::tutorialIndex)
        .method("nextTutorial", &Level::nextTutorial)
        .method("activateNextTutorial", &Level::activateNextTutorial)
        .method("closeTutorial", &Level::closeTutorial);
  }

private:
  bool currentStepValid() const;
};

}  // namespace bh::play
