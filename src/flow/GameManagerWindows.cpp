// GameManager's windows and dialogs: finding them, wiring their buttons, opening and closing them,
// the coin texts and the rate button.
#include <string>

#include "flow/CountingText.h"
#include "flow/GameManager.h"
#include "flow/ProgressKeys.h"
#include "flow/ScreenObjects.h"
#include "flow/StoreLinks.h"
#include "platform/core/Transform.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "play/Game.h"
#include "presentation/SoundManager.h"

namespace bh::flow {

// Works only once findWindowsAndWireButtons() has set canvas.
GameObject& GameManager::screenObject(std::string_view path) const { return childAt(canvas.require(), path); }

// Adds to the button's listeners without replacing any, so wiring the same button twice would run
// its action twice.
void GameManager::onClick(GameObject& parent, std::string_view path, std::function<void()> action) {
  componentAt<ui::Button>(parent, path).onClick.add(std::move(action));
}

// In the order the screen is built up: each window is found before its buttons are wired.
void GameManager::findWindowsAndWireButtons() {
  // Must come first: the lookups below, and screenObject() with them, start from the canvas.
  canvas = GameObject::find("Canvas");
  GameObject& root = canvas.require();
  shopWindow = &childAt(root, "ShopWindow");
  settingsWindow = &childAt(root, "SettingsWindow");
  // The actions keep a plain `this`, so they must not run after this object is gone.
  onClick(root, "SettingsButton", [this] { showSettingsWindow(); });
  onClick(root, "ShopButton", [this] { showShopWindow(); });
  onClick(root, "RestartButton", [this] { restartLevel(); });
  screenObject("RestartButton").setActive(false);
  onClick(*settingsWindow, "SaveButton", [this] { saveAndCloseSettingsWindow(); });
  onClick(*settingsWindow, "CancelButton", [this] { closeSettingsWindow(); });
  onClick(*settingsWindow, "ShopButton", [this] { showShopWindow(); });
  levelEndWindow = &childAt(root, "LevelEndWindow");
  onClick(*levelEndWindow, "RestartButton", [this] { restartLevel(); });
  onClick(*levelEndWindow, "NextLevelButton", [this] { playNextLevel(); });
  onClick(*levelEndWindow, "RateButton", [this] { rateGame(); });
  onClick(*levelEndWindow, "SettingsButton", [this] { showSettingsWindow(); });
  // Unlike the other two shop buttons, this one goes through play::Game's own showShopWindow().
  onClick(*levelEndWindow, "ShopButton", [] { play::Game::ins->showShopWindow(); });
  onClick(*levelEndWindow, "Coins/RewardedButton", [this] { OnRewardedButtonClicked(); });
  // Not the literal "0": GCC 12 takes its inlined copy for an overlapping one (-Wrestrict).
  componentAt<ui::Text>(*levelEndWindow, "Coins/EarnedCoins/AmountText").text = std::to_string(0);
  levelEndWindow->setActive(false);
  confirmationDialog = &childAt(root, "ConfirmationDialog");
  messageDialog = &childAt(root, "MessageDialog");
  onClick(*messageDialog, "Image/CloseButton", [this] { closeMessageDialog(); });
}

// Uses the ordinary close methods, so the windows must have been found. The shop and settings ones
// end in resumeFromWindow(), which sets gameState to previousState unless the level has ended;
// with the default settings both are Paused and nothing changes.
void GameManager::closeWindowsAtCreation() {
  closeConfirmationDialog();
  closeShopWindow();
  closeLevelEndWindow();
  closeSettingsWindow();
  showNewItemNotification(false);
}

void GameManager::pauseForWindow() {
  // Keeps the saved state intact when one window opens over another. Opening the settings while
  // Running saves Running and sets Paused; opening the shop from there returns here, so closing it
  // still gives back Running.
  if (!isPlayState(gameState)) return;
  previousState = gameState;
  gameState = GameState::Paused;
}

void GameManager::resumeFromWindow() {
  // After a level end previousState can still be Running, and restoring it would start play again
  // behind the level-end window.
  if (!isLevelEnded()) gameState = previousState;
}

void GameManager::showShopWindow() {
  pauseForWindow();
  // Written at each opening, as the balance may have changed since the last one.
  componentAt<ui::Text>(shopWindow.require(), "Coins/Text").text = std::to_string(coins);
  shopWindow->setActive(true);
}

void GameManager::closeShopWindow() {
  shopWindow.require().setActive(false);
  if (settingsWindow) settingsWindow->setActive(false);
  resumeFromWindow();
}

void GameManager::showSettingsWindow() {
  pauseForWindow();
  GameObject& window = settingsWindow.require();
  // The toggles are set from the fields at each opening, so changes left by a cancel do not show
  // up again.
  componentAt<ui::Toggle>(window, "VibrationToggle").isOn = vibration == 1;
  componentAt<ui::Toggle>(window, "SoundsToggle").isOn = sounds == 1;
  window.setActive(true);
}

// The cancel path: the toggles are not read, so the fields and the store keep their values.
void GameManager::closeSettingsWindow() {
  settingsWindow.require().setActive(false);
  resumeFromWindow();
}

void GameManager::saveAndCloseSettingsWindow() {
  GameObject& window = settingsWindow.require();
  // Set in memory for immediate effect and in the store for the next scene load;
  // vibrationEnabled() and soundsEnabled() compare with 1.
  vibration = componentAt<ui::Toggle>(window, "VibrationToggle").isOn ? 1 : 0;
  sounds = componentAt<ui::Toggle>(window, "SoundsToggle").isOn ? 1 : 0;
  Prefs::setInt(keys::vibration, vibration);
  Prefs::setInt(keys::sounds, sounds);
  Prefs::save();
  window.setActive(false);
  resumeFromWindow();
}

void GameManager::closeLevelEndWindow() { levelEndWindow.require().setActive(false); }

void GameManager::showConfirmationDialog(std::string message, std::function<void()> yesCallback,
                                         std::function<void()> noCallback) {
  GameObject& dialog = confirmationDialog.require();
  // Removes the earlier request's listeners; otherwise one press would run the old action as well
  // as the new one.
  if (dialog.activeSelf()) closeConfirmationDialog();
  componentAt<ui::Text>(dialog, "Image/Text").text = std::move(message);
  yesListener_ = componentAt<ui::Button>(dialog, "Image/YesButton").onClick.add(std::move(yesCallback));
  noListener_ = componentAt<ui::Button>(dialog, "Image/NoButton").onClick.add(std::move(noCallback));
  dialog.setActive(true);
}

// Only the listeners the requests added go; those bound in the scene stay.
void GameManager::closeConfirmationDialog() {
  GameObject& dialog = confirmationDialog.require();
  componentAt<ui::Text>(dialog, "Image/Text").text.clear();
  // At creation both ids are 0, so this relies on 0 matching no listener. They go back to 0 below
  // so that closing twice does not use an old id again.
  componentAt<ui::Button>(dialog, "Image/YesButton").onClick.remove(yesListener_);
  componentAt<ui::Button>(dialog, "Image/NoButton").onClick.remove(noListener_);
  yesListener_ = noListener_ = 0;
  dialog.setActive(false);
}

// Leaves gameState alone, so play is not paused by a message. The close button was wired once at
// creation and needs no listener ids.
void GameManager::showMessageDialog(std::string message) {
  GameObject& dialog = messageDialog.require();
  componentAt<ui::Text>(dialog, "Image/Text").text = std::move(message);
  dialog.setActive(true);
}

void GameManager::closeMessageDialog() {
  GameObject& dialog = messageDialog.require();
  componentAt<ui::Text>(dialog, "Image/Text").text.clear();
  dialog.setActive(false);
}

void GameManager::updateCoinsText() {
  componentAt<ui::Text>(canvas.require(), "Coins/Image/Text").text = std::to_string(coins);
}

void GameManager::updateCoinsTextAnimated() {
  ui::Text& text = componentAt<ui::Text>(canvas.require(), "Coins/Image/Text");
  // The count starts from the number on screen, not from an earlier balance: with "120" shown and
  // 150 coins, the first steps are 124 and 127. The target is passed as a number, so a later
  // change of coins needs another call.
  startRoutine(*this, countText(&text, shownNumber(text.text, ""), coins, {}));
}

void GameManager::updateEarnedTextAnimated() {
  ui::Text& text = componentAt<ui::Text>(levelEndWindow.require(), "Coins/EarnedCoins/AmountText");
  auto coinSound = [] {
    presentation::SoundManager& sound = *presentation::SoundManager::ins;
    sound.playSound(sound.coinSound, 1.0f);
  };
  // Reads "+30" as 30, and also the plain "0" written at creation. Going on to 90, the first step
  // shows "+37" with a coin sound. With nothing earned the text becomes "+0" without a sound.
  startRoutine(*this, countText(&text, shownNumber(text.text, "+"), earnedCoins, {"+", coinSound}));
}

// Sets the mark on both shop buttons, the screen's and the level-end window's, so that they agree.
void GameManager::showNewItemNotification(bool show) {
  screenObject("ShopButton/ExclamationImage").setActive(show);
  childAt(levelEndWindow.require(), "ShopButton/ExclamationImage").setActive(show);
}

bool GameManager::IsPointerOverUIObject() const { return ui::isPointerOverUi(); }

void GameManager::rateGame() {
  switch (Device::platform()) {
    case DevicePlatform::Android: Device::openUrl(std::string("market://details?id=") + store::androidAppId); break;
    case DevicePlatform::ApplePhone:
    case DevicePlatform::AppleDesktop: Device::openUrl(store::appleAppPage); break;
    default: break;
  }
  // Reached on every platform, even where no page was opened. The store keeps the answer for later
  // scene loads, and the field covers the rest of this one.
  Prefs::setInt(keys::userRatedGame, 1);
  Prefs::save();
  userRatedGame = 1;
  childAt(levelEndWindow.require(), "RateButton").setActive(false);
}

// Only hides the button; the coins are added in OnUserEarnedReward().
void GameManager::OnRewardedButtonClicked() {
  childAt(levelEndWindow.require(), "Coins/RewardedButton").setActive(false);
}

}  // namespace bh::flow
