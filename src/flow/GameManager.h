#pragma once
// The controller of the game screen: the game state that gates every routine of the screen, the
// level bookkeeping of this scene, and the coin balance and player settings kept in the preference
// store. One per load of the scene "Game", reached through `ins`; every restart and next level
// reloads the scene, so each level starts again from the saved progress.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "flow/GameState.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace bh::ui {
class Text;
}

namespace bh::flow {

class GameManager final : public Behaviour {
public:
  static inline Ref<GameManager> ins;

  // Settings of the object; Game moves the state to Running before the first frame.
  GameState gameState = GameState::Paused;
  GameState previousState = GameState::Paused;
  std::int32_t vibration = 1;
  std::int32_t sounds = 1;
  // The screen root "Canvas" and its windows, found by name when the object is created.
  Ref<GameObject> canvas;
  Ref<GameObject> shopWindow;
  Ref<GameObject> settingsWindow;
  Ref<GameObject> confirmationDialog;
  Ref<GameObject> messageDialog;
  Ref<GameObject> levelEndWindow;
  std::int32_t currentLevel = 1;
  // 1-based index of the level template actually made; differs from currentLevel on replays.
  std::int32_t loadedLevel = 0;
  std::int32_t nextLevel = 1;
  std::int32_t coins = 0;
  // Earned in this level; never saved.
  std::int32_t earnedCoins = 0;
  std::int32_t userRatedGame = 0;

  void Awake() override;

  // Play states.
  void OnGameStartRunning();
  void OnGameStarted();
  bool isLevelEnded() const { return isLevelEndedState(gameState); }
  void pauseGame();
  void resumeGame();

  // Level bookkeeping.
  void setCurrentLevel(std::int32_t level);
  std::int32_t getCurrentLevel() const { return currentLevel; }
  void setNextLevel(std::int32_t level) { nextLevel = level; }
  void setLoadedLevel(std::int32_t level) { loadedLevel = level; }
  std::int32_t getLoadedLevel() const { return loadedLevel; }
  std::int32_t getEarnedCoins() const { return earnedCoins; }
  void addEarnedCoins(std::int32_t amount) { earnedCoins += amount; }
  void restartLevel();
  void playNextLevel();

  // The level-end sequences: cleared (confetti and the success sound, the window 2 s later) and
  // failed (the window 1 s later). A repeated step is ignored.
  void OnLevelCompletedAnimation();
  void OnLevelCompleted();
  void OnLevelFailedAnimation();
  void OnLevelFailed();
  // The ad policy, then the window, with its upgrade button when a step is affordable.
  void showLevelEndWindow();
  // At each level end: every fourth (and the first after each start of the app) asks for an
  // interstitial, the others load a banner.
  void showAds();

  // Saved progress and settings.
  std::int32_t getCoins() const { return coins; }
  void addCoins(std::int32_t amount) { coins += amount; }
  // No check: callers offer only what the balance covers.
  void spendCoins(std::int32_t amount) { coins -= amount; }
  void saveCoins();
  void saveLevelProgress();
  bool vibrationEnabled() const { return vibration == 1; }
  bool soundsEnabled() const { return sounds == 1; }
  // Back to level 1 with no coins, at the next load of the scene.
  void resetGame();

  // Windows and dialogs. The shop and the settings pause play while open.
  Ref<GameObject> getCanvas() const { return canvas; }
  Ref<GameObject> getShopWindow() const { return shopWindow; }
  Ref<GameObject> getLevelEndWindow() const { return levelEndWindow; }
  Ref<GameObject> getConfirmationDialog() const { return confirmationDialog; }
  void showShopWindow();
  // Closes the settings window too: the shop may have been opened from it.
  void closeShopWindow();
  void showSettingsWindow();
  void closeSettingsWindow();
  void saveAndCloseSettingsWindow();
  void closeLevelEndWindow();
  // Replaces any open request: its actions are dropped without running. The dialog stays open until
  // an action (or another request) closes it.
  void showConfirmationDialog(std::string message, std::function<void()> yesCallback, std::function<void()> noCallback);
  void closeConfirmationDialog();
  void showMessageDialog(std::string message);
  void closeMessageDialog();
  void updateCoinsText();
  // Count from what the text shows up to the balance (the earned coins), never down.
  void updateCoinsTextAnimated();
  void updateEarnedTextAnimated();
  void showNewItemNotification(bool show);
  bool IsPointerOverUIObject() const;
  // Opens the store page where there is one; pressing is what counts as rated.
  void rateGame();
  void OnRewardedButtonClicked();
  // The rewarded bonus: with the coins added at the clear, the level pays three times. The amount
  // is not used.
  void OnUserEarnedReward(std::int32_t amount);

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("gameState", &GameManager::gameState)
        .field("previousState", &GameManager::previousState)
        .field("vibration", &GameManager::vibration)
        .field("sounds", &GameManager::sounds)
        .field("canvas", &GameManager::canvas)
        .field("shopWindow", &GameManager::shopWindow)
        .field("settingsWindow", &GameManager::settingsWindow)
        .field("confirmationDialog", &GameManager::confirmationDialog)
        .field("messageDialog", &GameManager::messageDialog)
        .field("levelEndWindow", &GameManager::levelEndWindow)
        .field("currentLevel", &GameManager::currentLevel)
        .field("loadedLevel", &GameManager::loadedLevel)
        .field("nextLevel", &GameManager::nextLevel)
        .field("coins", &GameManager::coins)
        .field("earnedCoins", &GameManager::earnedCoins)
        .field("userRatedGame", &GameManager::userRatedGame)
        .method("OnGameStartRunning", &GameManager::OnGameStartRunning)
        .method("OnGameStarted", &GameManager::OnGameStarted)
        .method("isLevelEnded", &GameManager::isLevelEnded)
        .method("pauseGame", &GameManager::pauseGame)
        .method("resumeGame", &GameManager::resumeGame)
        .method("setCurrentLevel", &GameManager::setCurrentLevel)
        .method("getCurrentLevel", &GameManager::getCurrentLevel)
        .method("setNextLevel", &GameManager::setNextLevel)
        .method("setLoadedLevel", &GameManager::setLoadedLevel)
        .method("getLoadedLevel", &GameManager::getLoadedLevel)
        .method("getEarnedCoins", &GameManager::getEarnedCoins)
        .method("addEarnedCoins", &GameManager::addEarnedCoins)
        .method("restartLevel", &GameManager::restartLevel)
        .method("playNextLevel", &GameManager::playNextLevel)
        .method("showAds", &GameManager::showAds)
        .method("OnLevelCompletedAnimation", &GameManager::OnLevelCompletedAnimation)
        .method("OnLevelCompleted", &GameManager::OnLevelCompleted)
        .method("OnLevelFailedAnimation", &GameManager::OnLevelFailedAnimation)
        .method("OnLevelFailed", &GameManager::OnLevelFailed)
        .method("showLevelEndWindow", &GameManager::showLevelEndWindow)
        .method("getCoins", &GameManager::getCoins)
        .method("addCoins", &GameManager::addCoins)
        .method("spendCoins", &GameManager::spendCoins)
        .method("saveCoins", &GameManager::saveCoins)
        .method("saveLevelProgress", &GameManager::saveLevelProgress)
        .method("vibrationEnabled", &GameManager::vibrationEnabled)
        .method("soundsEnabled", &GameManager::soundsEnabled)
        .method("resetGame", &GameManager::resetGame)
        .method("showShopWindow", &GameManager::showShopWindow)
        .method("closeShopWindow", &GameManager::closeShopWindow)
        .method("showSettingsWindow", &GameManager::showSettingsWindow)
        .method("closeSettingsWindow", &GameManager::closeSettingsWindow)
        .method("saveAndCloseSettingsWindow", &GameManager::saveAndCloseSettingsWindow)
        .method("closeLevelEndWindow", &GameManager::closeLevelEndWindow)
        .method("closeConfirmationDialog", &GameManager::closeConfirmationDialog)
        .method("showMessageDialog", &GameManager::showMessageDialog)
        .method("closeMessageDialog", &GameManager::closeMessageDialog)
        .method("updateCoinsText", &GameManager::updateCoinsText)
        .method("updateCoinsTextAnimated", &GameManager::updateCoinsTextAnimated)
        .method("updateEarnedTextAnimated", &GameManager::updateEarnedTextAnimated)
        .method("showNewItemNotification", &GameManager::showNewItemNotification)
        .method("IsPointerOverUIObject", &GameManager::IsPointerOverUIObject)
        .method("rateGame", &GameManager::rateGame)
        .method("OnRewardedButtonClicked", &GameManager::OnRewardedButtonClicked)
        .method("OnUserEarnedReward", &GameManager::OnUserEarnedReward);
  }

private:
  void findWindowsAndWireButtons();
  void closeWindowsAtCreation();
  // The shop and settings pause only play, and give back the state unless the level has ended.
  void pauseForWindow();
  void resumeFromWindow();

  // The child of the screen root at a path ("LevelImage/LevelText"); MissingObject when absent.
  GameObject& screenObject(std::string_view path) const;
  void onClick(GameObject& parent, std::string_view path, std::function<void()> action);

  // The listeners the open confirmation request added to Yes and No.
  int yesListener_ = 0;
  int noListener_ = 0;
};

}  // namespace bh::flow
