// Game's tally of the level being played (missiles, targets, score, blocks lost over a platform
// end) and the level-end decision. The decision waits for a timer that every launch pushes back,
// so missiles in flight finish their work before the tally is read.
#include <algorithm>
#include <cmath>
#include <string>

#include "flow/GameManager.h"
#include "flow/ProgressKeys.h"
#include "flow/ScreenObjects.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/Game.h"
#include "play/Level.h"

namespace bh::play {

using flow::childAt;
using flow::componentAt;

namespace {

flow::GameManager& manager() { return *flow::GameManager::ins; }
bool levelEnded() { return manager().isLevelEnded(); }

}  // namespace

void Game::showMissileCount() {
  componentAt<ui::Text>(manager().canvas.require(), "MissileImage/Text").text = std::to_string(level->missileCount);
}

void Game::hideMissileCount() { childAt(manager().canvas.require(), "MissileImage").setActive(false); }

void Game::OnMissileFired() {
  level->missileCount = std::max(0, level->missileCount - 1);
  level->nextTutorial();
  levelEndCheckTime = Time::time() + 2;
  bMissileFired = true;
  showMissileCount();
}

void Game::startCheckLevelEnd() {
  if (bCancheckLevelEnd) return;
  bCancheckLevelEnd = true;
  levelEndCheckTime = Time::time() + 1;
}

void Game::delayLevelEndCheck() { levelEndCheckTime = Time::time() + 0.5f; }

std::int32_t Game::getMissileCount() const { return level->missileCount; }

void Game::checkLevelEndWhenDue() {
  if (bCancheckLevelEnd && manager().gameState == flow::GameState::Running && levelEndCheckTime < Time::time())
    checkLevelEnd();
}

void Game::onTargetDestroyed() {
  ++destroyedTargets;
  addScore(10);
  checkLevelEnd();
  targetUpdateTime = Time::time() + 1;
}

void Game::addScore(std::int32_t amount) {
  if (!bMissileFired || manager().gameState != flow::GameState::Running) return;
  score += amount;
  const float share =
      std::clamp(static_cast<float>(destroyedTargets) / static_cast<float>(totalTargetCount), 0.0f, 1.0f);
  damageBar->setFillAmount(share);
  damageText->text = std::to_string(static_cast<int>(std::lround(std::clamp(share * 100, 0.0f, 100.0f)))) + "%";
}

// Clearing is tested first, so a last missile that kills the last zombie clears the level.
void Game::checkLevelEnd() {
  if (levelEnded() || levelEndCheckTime > Time::time()) return;
  if (destroyedTargets == totalTargetCount && totalTargetCount >= 1) {
    OnLevelCleared(score);
    hideMissileCount();
  } else if (level->missileCount == 0) {
    manager().OnLevelFailedAnimation();
    hideMissileCount();
  }
}

// The reward and the next level are saved before the level-end window opens, so leaving the game
// then loses nothing.
void Game::OnLevelCleared(std::int32_t earnedCoins) {
  if (levelEnded()) return;
  flow::GameManager& flow = manager();
  flow.coins += earnedCoins;
  flow.saveCoins();
  flow.earnedCoins += earnedCoins;
  std::int32_t next = flow.currentLevel + 1;
  const std::int32_t templates = static_cast<std::int32_t>(levelPrefabs.size());
  if (next > templates) {
    initRandomLevel();
    next = templates + 1;
  } else {
    Prefs::setInt(flow::keys::playRandomLevel, 0);
    Prefs::save();
  }
  flow.nextLevel = next;
  flow.saveLevelProgress();
  flow.OnLevelCompletedAnimation();
}

// Fails at once, without the timer, when the untouched blocks lost reach 24 % of the level's.
void Game::OnPlatformEnd() {
  if (levelEnded()) return;
  ++platformEndCount;
  if (static_cast<float>(requiredScore) * 0.24f <= static_cast<float>(platformEndCount)) {
    manager().OnLevelFailedAnimation();
    hideMissileCount();
  }
}

}  // namespace bh::play
