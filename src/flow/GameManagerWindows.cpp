// GameManager's windows and dialogs: finding them, wiring their buttons, opening and closing them,
// the coin texts and the rate button.
#include <string>

#include "flow/CountingText.h"
#include "flow/GameManager.h"
#include "flow/ProgressKeys.h"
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

GameObject& GameManager::childAt(GameObject& parent, std::string_view path) {
  Transform* found = parent.transform().find(path);
  if (!found) throw MissingObject(parent.name() + " has no " + std::string(path));
  return found->gameObject();
}

GameObject& GameManager::screenObject(std::string_view path) const { return childAt(canvas.require(), path); }

ui::Text& GameManager::textAt(GameObject& parent, std::string_view path) const {
  auto* text = childAt(parent, path).getComponent<ui::Text>();
  if (!text) throw MissingObject(std::string(path) + " has no text");
  return *text;
}

void GameManager::onClick(GameObject& parent, std::string_view path, std::function<void()> action) {
  auto* button = childAt(parent, path).getComponent<ui::Button>();
  if (!button) throw MissingObject(std::string(path) + " has no button");
  button->onClick.add(std::move(action));
}

// In the order the screen is built up: each window is found before its buttons are wired.
void GameManager::findWindowsAndWireButtons() {
  canvas = GameObject::find("Canvas");
  GameObject& root = canvas.require();
  shopWindow = &childAt(root, "ShopWindow");
  settingsWindow = &childAt(root, "SettingsWindow");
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
  onClick(*levelEndWindow, "ShopButton", [] { play::Game::ins->showShopWindow(); });
  onClick(*levelEndWindow, "Coins/RewardedButton", [this] { OnRewardedButtonClicked(); });
  textAt(*levelEndWindow, "Coins/EarnedCoins/AmountText").text = "0";
  levelEndWindow->setActive(false);
  confirmationDialog = &childAt(root, "ConfirmationDialog");
  messageDialog = &childAt(root, "MessageDialog");
  onClick(*messageDialog, "Image/CloseButton", [this] { closeMessageDialog(); });
}

void GameManager::closeWindowsAtCreation() {
  closeConfirmationDialog();
  closeShopWindow();
  closeLevelEndWindow();
  closeSettingsWindow();
  showNewItemNotification(false);
}

void GameManager::pauseForWindow() {
  if (!isPlayState(gameState)) return;
  previousState = gameState;
  gameState = GameState::Paused;
}

void GameManager::resumeFromWindow() {
  if (!isLevelEnded()) gameState = previousState;
}

void GameManager::showShopWindow() {
  pauseForWindow();
  textAt(shopWindow.require(), "Coins/Text").text = std::to_string(coins);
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
  childAt(window, "VibrationToggle").getComponent<ui::Toggle>()->isOn = vibration == 1;
  childAt(window, "SoundsToggle").getComponent<ui::Toggle>()->isOn = sounds == 1;
  window.setActive(true);
}

void GameManager::closeSettingsWindow() {
  settingsWindow.require().setActive(false);
  resumeFromWindow();
}

void GameManager::saveAndCloseSettingsWindow() {
  GameObject& window = settingsWindow.require();
  vibration = childAt(window, "VibrationToggle").getComponent<ui::Toggle>()->isOn ? 1 : 0;
  sounds = childAt(window, "SoundsToggle").getComponent<ui::Toggle>()->isOn ? 1 : 0;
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
  if (dialog.activeSelf()) closeConfirmationDialog();
  textAt(dialog, "Image/Text").text = std::move(message);
  yesListener_ = childAt(dialog, "Image/YesButton").getComponent<ui::Button>()->onClick.add(std::move(yesCallback));
  noListener_ = childAt(dialog, "Image/NoButton").getComponent<ui::Button>()->onClick.add(std::move(noCallback));
  dialog.setActive(true);
}

// Only the listeners the requests added go; those bound in the scene stay.
void GameManager::closeConfirmationDialog() {
  GameObject& dialog = confirmationDialog.require();
  textAt(dialog, "Image/Text").text.clear();
  childAt(dialog, "Image/YesButton").getComponent<ui::Button>()->onClick.remove(yesListener_);
  childAt(dialog, "Image/NoButton").getComponent<ui::Button>()->onClick.remove(noListener_);
  yesListener_ = noListener_ = 0;
  dialog.setActive(false);
}

void GameManager::showMessageDialog(std::string message) {
  GameObject& dialog = messageDialog.require();
  textAt(dialog, "Image/Text").text = std::move(message);
  dialog.setActive(true);
}

void GameManager::closeMessageDialog() {
  GameObject& dialog = messageDialog.require();
  textAt(dialog, "Image/Text").text.clear();
  dialog.setActive(false);
}

void GameManager::updateCoinsText() { textAt(canvas.require(), "Coins/Image/Text").text = std::to_string(coins); }

void GameManager::updateCoinsTextAnimated() {
  ui::Text& text = textAt(canvas.require(), "Coins/Image/Text");
  startRoutine(*this, countText(&text, shownNumber(text.text, ""), coins, {}));
}

void GameManager::updateEarnedTextAnimated() {
  ui::Text& text = textAt(levelEndWindow.require(), "Coins/EarnedCoins/AmountText");
  auto coinSound = [] {
    presentation::SoundManager& sound = *presentation::SoundManager::ins;
    sound.playSound(sound.coinSound, 1.0f);
  };
  startRoutine(*this, countText(&text, shownNumber(text.text, "+"), earnedCoins, {"+", coinSound}));
}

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
  Prefs::setInt(keys::userRatedGame, 1);
  Prefs::save();
  userRatedGame = 1;
  childAt(levelEndWindow.require(), "RateButton").setActive(false);
}

void GameManager::OnRewardedButtonClicked() {
  childAt(levelEndWindow.require(), "Coins/RewardedButton").setActive(false);
}

}  // namespace bh::flow
