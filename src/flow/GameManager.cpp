/*
 * Brings the game screen up from the preference store and moves it between its play states. Awake
 * loads the saved values into memory; play then changes only the memory until one of the save
 * methods writes it back. Restart and next level both reload the current scene, so whatever was
 * not saved by then is lost.
 */
#include "flow/GameManager.h"

#include <string>

#include "ads/AdMobAds.h"
#include "flow/ProgressKeys.h"
#include "flow/ScreenObjects.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Engine.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace bh::flow {

// Creation, in its order; a missing screen object stops it at the step that needs it.
void GameManager::Awake() {
  ins = this;
  Device::keepScreenAwake();
  Random::initState(LocalClock::seed());
  userRatedGame = Prefs::getInt(keys::userRatedGame, 0);
  // The texts written below and closeWindowsAtCreation() need the canvas and windows found here.
  findWindowsAndWireButtons();
  coins = Prefs::getInt(keys::coins, 0);
  updateCoinsText();
  earnedCoins = 0;
  currentLevel = nextLevel = Prefs::getInt(keys::currentLevel, 1);
  if (currentLevel == 1) {
    Prefs::setInt(keys::levelUnlocked(currentLevel), 1);
    Prefs::save();
  }
  setCurrentLevel(currentLevel);
  vibration = Prefs::getInt(keys::vibration, 1);
  sounds = Prefs::getInt(keys::sounds, 1);
  closeWindowsAtCreation();
}

void GameManager::OnGameStartRunning() {
  // previousState is set as well, because closing a window puts that state back.
  gameState = previousState = GameState::StartRunning;
  // The method is named by a string, so renaming it means changing this too.
  invoke(this, "OnGameStarted", 0.5f);
}

void GameManager::OnGameStarted() {
  gameState = previousState = GameState::Running;
  screenObject("ShopButton").setActive(false);
  screenObject("SettingsButton").setActive(false);
  log::info("Game Started");
}

void GameManager::pauseGame() {
  previousState = gameState;
  gameState = GameState::Paused;
}

void GameManager::resumeGame() { gameState = previousState; }

void GameManager::setCurrentLevel(std::int32_t level) {
  currentLevel = level;
  componentAt<ui::Text>(canvas.require(), "LevelImage/LevelText").text = std::to_string(currentLevel);
}

void GameManager::restartLevel() {
  ads::AdMobAds::ins->destroyBanner();
  // Only the label is refreshed; after the load, Awake takes the level from the store.
  setCurrentLevel(currentLevel);
  SceneManager::loadScene(Engine::current().scene().buildIndex());
}

// The reload picks no level itself: saveLevelProgress() must have stored nextLevel first.
void GameManager::playNextLevel() {
  ads::AdMobAds::ins->destroyBanner();
  SceneManager::loadScene(Engine::current().scene().buildIndex());
}

// The counter restarts even when no interstitial was ready; the ad service then logs why.
void GameManager::showAds() {
  // From a stored 0, three calls store 1, 2 and 3 and load a banner; the fourth reaches 4, asks
  // for the interstitial and stores 0.
  std::int32_t counter = Prefs::getInt(keys::adsCounter, 0) + 1;
  if (counter >= 4) {
    ads::AdMobAds::ins->ShowInterstitial();
    counter = 0;
  } else {
    ads::AdMobAds::ins->LoadBanner();
  }
  Prefs::setInt(keys::adsCounter, counter);
  Prefs::save();
}

void GameManager::saveCoins() {
  Prefs::setInt(keys::coins, coins);
  Prefs::save();
}

void GameManager::saveLevelProgress() {
  Prefs::setInt(keys::currentLevel, nextLevel);
  Prefs::save();
}

// Only the store changes; the values in memory stay until the scene loads again.
void GameManager::resetGame() {
  Prefs::setInt(keys::currentLevel, 1);
  Prefs::save();
  Prefs::setInt(keys::coins, 0);
  Prefs::save();
}

BH_COMPONENT(GameManager)

}  // namespace bh::flow
