#pragma once
// The block-melt level's controller: it holds the score queue that melted bodies fill, decides
// when the level has come to rest once its play has ended, computes the level's points and then
// rolls the queued points into the score. One per level scene, reached through `Instance`.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Routine.h"
#include "platform/physics/Rigidbody.h"

namespace bh::blockmelt {

class GlobalLogic final : public Behaviour {
public:
  // Wait after the latest score event before the roll-up moves points.
  static constexpr float scoreDelay = 1.25f;
  // Pause before each roll-up transfer.
  static constexpr float scoreIncrementTickRate = 0.02f;
  // Longest wait for the level to come to rest.
  static constexpr float maxVictoryConditionWait = 3;
  // The controller created last.
  static inline Ref<GlobalLogic> Instance;

  std::int32_t requiredScore = 500;
  std::int32_t throws = 4;
  // The bodies whose rest ends the level; removed ones count as at rest.
  std::vector<Ref<Rigidbody>> meltableObjects;
  // The level's outcome is final; never false again.
  bool finished = false;
  // Toggled by the Escape key.
  bool inGameMenu = false;
  // Computed once, when the level is finished.
  std::int32_t levelPoints = 0;
  float strategyBonus = 0;
  std::int32_t score = 0;
  // Points waiting to be rolled up; may be negative.
  std::int32_t queuedScore = 0;
  float scoreCountdown = 0;
  std::int32_t scoreIncrement = 1;
  // Some meltable body was still moving at the latest rest check.
  bool movement = true;

  void Awake() override;
  void Start() override;
  void Update() override;

  void AddScore(std::int32_t count);
  void RemoveScore(std::int32_t count);
  // Ends the level: waits for its bodies to rest (at most a few seconds), then sets `finished`.
  void FinishedLevel();

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("requiredScore", &GlobalLogic::requiredScore)
        .field("throws", &GlobalLogic::throws)
        .field("meltableObjects", &GlobalLogic::meltableObjects)
        .field("finished", &GlobalLogic::finished)
        .field("inGameMenu", &GlobalLogic::inGameMenu)
        .field("levelPoints", &GlobalLogic::levelPoints)
        .field("strategyBonus", &GlobalLogic::strategyBonus)
        .field("score", &GlobalLogic::score)
        .field("queuedScore", &GlobalLogic::queuedScore)
        .field("scoreCountdown", &GlobalLogic::scoreCountdown)
        .field("scoreIncrement", &GlobalLogic::scoreIncrement)
        .field("movement", &GlobalLogic::movement)
        .method("AddScore", &GlobalLogic::AddScore)
        .method("RemoveScore", &GlobalLogic::RemoveScore)
        .method("FinishedLevel", &GlobalLogic::FinishedLevel);
  }

private:
  Routine mainRoutine();
  Routine WaitForFinish();
  Routine finishLevel();
  Routine VictoryConditionTimeout();
  // One step of the roll-up, once the countdown has run out.
  Routine rollUp();
  bool anyMeltableMoving() const;
};

}  // namespace bh::blockmelt
