/*
 * Runs the level's end and its scoring as routines that meet in shared fields. FinishedLevel
 * starts finishLevel, which waits for the listed bodies to sleep, with a timeout beside it; either
 * one sets finished. mainRoutine waits for that flag, fixes levelPoints and then moves queuedScore
 * into score step by step.
 */
#include "blockmelt/GlobalLogic.h"

#include <algorithm>
#include <cmath>

#include "blockmelt/Rounding.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace bh::blockmelt {
namespace {

// About 6 % of what is queued, at least 1.
std::int32_t incrementFor(std::int32_t queued) {
  // The sign is dropped here because rollUp picks the direction. A queue of 500 gives a step of
  // 30; one of 10 gives 0.6, raised to 1 so that small queues still drain.
  const float share = std::fabs(static_cast<float>(queued)) * 0.06f;
  return static_cast<std::int32_t>(roundHalfToEven(std::max(share, 1.0f)));
}

}  // namespace

void GlobalLogic::Awake() {
  if (Instance) log::warning("There is more than one Global Logic script in this scene. There should only ever be one");
  Instance = this;
}

void GlobalLogic::Start() { startRoutine(*this, mainRoutine()); }

void GlobalLogic::Update() {
  if (Input::getKeyDown("Escape")) inGameMenu = !inGameMenu;
}

void GlobalLogic::AddScore(std::int32_t count) {
  queuedScore += count;
  scoreCountdown = scoreDelay;
}

void GlobalLogic::RemoveScore(std::int32_t count) {
  queuedScore -= count;
  scoreCountdown = scoreDelay;
}

void GlobalLogic::FinishedLevel() { startRoutine(*this, finishLevel()); }

Routine GlobalLogic::mainRoutine() {
  strategyBonus = 0;
  inGameMenu = false;
  // No points move before the level is finished.
  co_await WaitForFinish();
  for (;;) {
    // The countdown falls only in this loop, so points queued during play still wait out their
    // delay after the finish.
    scoreCountdown -= Time::deltaTime();
    if (scoreCountdown <= 0) co_await rollUp();
    co_await nextFrame();
  }
}

Routine GlobalLogic::rollUp() {
  scoreIncrement = incrementFor(queuedScore);
  // The increment is the one computed before the pause, whatever arrives meanwhile.
  const std::int32_t step = scoreIncrement;
  if (queuedScore < 0) {
    co_await seconds(scoreIncrementTickRate);
    score -= step;
    queuedScore += step;
  } else if (queuedScore > 0) {
    co_await seconds(scoreIncrementTickRate);
    score += step;
    queuedScore -= step;
  }
}

Routine GlobalLogic::WaitForFinish() {
  while (!finished) co_await nextFrame();
  // mainRoutine starts the bonus at 0, so unless something raises it the factor is 1. The queue is
  // counted in, so the points do not depend on how far the roll-up has got.
  strategyBonus = std::clamp(strategyBonus, 1.0f, 10.0f);
  levelPoints = static_cast<std::int32_t>(roundHalfToEven(strategyBonus * static_cast<float>(score + queuedScore)));
}

Routine GlobalLogic::finishLevel() {
  co_await seconds(3);
  // Runs beside the loop below, so bodies that keep moving cannot hold the level open.
  startRoutine(*this, VictoryConditionTimeout());
  while (movement) {
    co_await seconds(0.2f);
    if (finished) {
      movement = false;
      break;
    }
    co_await fixedStep();
    movement = anyMeltableMoving();
  }
  co_await seconds(0.5f);
  finished = true;
}

Routine GlobalLogic::VictoryConditionTimeout() {
  co_await seconds(maxVictoryConditionWait);
  finished = true;
}

bool GlobalLogic::anyMeltableMoving() const {
  for (const Ref<Rigidbody>& body : meltableObjects)
    if (body && !body->isSleeping()) return true;
  return false;
}

BH_COMPONENT(GlobalLogic)

}  // namespace bh::blockmelt
