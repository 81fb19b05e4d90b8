// GameManager's level-end sequences: a short "animation" state after a level is cleared or failed,
// the timed step into the final state, what the level-end window shows, and the ad policy.
#include "flow/GameManager.h"
#include "flow/ProgressKeys.h"
#include "flow/ScreenObjects.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "play/Game.h"
#include "presentation/ParticleManager.h"
#include "presentation/SoundManager.h"

namespace bh::flow {
namespace {

constexpr const char* clearedTitle = "<color=#00ff88ff>CLEARED!</color>";
constexpr const char* failedTitle = "<color=#ffffffff>FAILED!</color>";

}  // namespace

// The state changes before the two-second wait. From then on isLevelEnded() is true, so closing a
// window no longer puts play back, and OnLevelFailedAnimation() returns at once.
void GameManager::OnLevelCompletedAnimation() {
  if (gameState == GameState::LevelCompletedAnimation || gameState == GameState::LevelCompleted) return;
  screenObject("RestartButton").setActive(false);
  gameState = GameState::LevelCompletedAnimation;
  presentation::ParticleManager::ins->showConfeties();
  presentation::SoundManager& sound = *presentation::SoundManager::ins;
  sound.playSound(sound.successSound, 1.0f);
  invoke(this, "OnLevelCompleted", 2);
}

void GameManager::OnLevelCompleted() {
  if (gameState == GameState::LevelCompleted) return;
  gameState = GameState::LevelCompleted;
  GameObject& window = levelEndWindow.require();
  // The draw happens only for a level past the tenth in a game not yet rated.
  const bool offerRating = loadedLevel > 10 && userRatedGame == 0 && Random::value() < 0.2f;
  // About one draw in five shows the button; rateGame() sets userRatedGame to 1, which ends the
  // offers.
  childAt(window, "RateButton").setActive(offerRating);
  componentAt<ui::Text>(window, "TitleText").text = clearedTitle;
  childAt(window, "SubTitleBg").setActive(false);
  childAt(window, "RestartButton").setActive(false);
  childAt(window, "NextLevelButton").setActive(true);
  childAt(window, "ShopButton").setActive(false);
  childAt(window, "Coins").setActive(true);
  childAt(window, "Coins/RewardedButton").setActive(false);
  showLevelEndWindow();
  updateCoinsTextAnimated();
  // The amount text was set to 0 at creation, so the first count of a scene starts there.
  updateEarnedTextAnimated();
  log::info("Level Completed");
}

void GameManager::OnLevelFailedAnimation() {
  // Tests all four end states, so a failure reported after a clear changes nothing.
  if (isLevelEnded()) return;
  screenObject("RestartButton").setActive(false);
  gameState = GameState::LevelFailedAnimation;
  invoke(this, "OnLevelFailed", 1);
}

void GameManager::OnLevelFailed() {
  if (gameState == GameState::LevelFailed) return;
  presentation::SoundManager& sound = *presentation::SoundManager::ins;
  sound.playSound(sound.failSound, 1.0f);
  gameState = GameState::LevelFailed;
  GameObject& window = levelEndWindow.require();
  // Both outcomes share this window, so each child that the cleared case sets is set here too,
  // except the rewarded button, which is hidden along with its parent "Coins".
  childAt(window, "RateButton").setActive(false);
  componentAt<ui::Text>(window, "TitleText").text = failedTitle;
  childAt(window, "SubTitleBg").setActive(true);
  childAt(window, "RestartButton").setActive(true);
  childAt(window, "NextLevelButton").setActive(false);
  childAt(window, "Coins").setActive(false);
  childAt(window, "ShopButton").setActive(false);
  showLevelEndWindow();
  log::info("Level Failed");
}

void GameManager::showLevelEndWindow() {
  showAds();
  screenObject("SettingsButton").setActive(false);
  GameObject& window = levelEndWindow.require();
  window.setActive(true);
  const play::Game& game = *play::Game::ins;
  // Until a cost has been saved, the game's minimum cost counts; a balance equal to the cost is
  // enough.
  const bool affordable = coins >= Prefs::getInt(keys::upgradeCost, game.minUpgradeCost);
  childAt(window, "UpgradeButton").setActive(game.upgradeLevel < game.maxUpgradeLevel && affordable);
}

// The earned coins are already in the balance, so only twice their amount is added. With a balance
// of 130, of which 30 were earned, coins becomes 190 and earnedCoins 90. The balance must be
// raised first, while earnedCoins still holds the single amount.
void GameManager::OnUserEarnedReward(std::int32_t) {
  coins += 2 * earnedCoins;
  earnedCoins = 3 * earnedCoins;
  saveCoins();
  updateCoinsTextAnimated();
  updateEarnedTextAnimated();
}

}  // namespace bh::flow
