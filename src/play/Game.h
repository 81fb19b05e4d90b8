#pragma once
// The level-play controller of the game screen: the missile shop (its items, the purchase
// through the confirmation dialog, the selection) and the upgrade level with its window. One per
// load of the scene "Game", reached through `ins`; every level reloads the scene, so all of it
// is read again from the saved progress.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "play/ShopItem.h"

namespace bh::ui {
class Image;
class Text;
}  // namespace bh::ui

namespace bh::play {

class Game final : public Behaviour {
public:
  static inline Ref<Game> ins;

  std::int32_t minUpgradeCost = 200;
  // Every item under the shop window, shown or hidden, in tree order; collected before the first frame.
  std::vector<Ref<ShopItem>> items;
  // Awaiting the player's yes; cleared when the shop closes.
  Ref<ShopItem> itemToPurchase;
  Ref<GameObject> upgradeWindow;
  Ref<ui::Image> upgradeBar;
  Ref<ui::Text> upgradeProgressText;
  // A whole number from 0 to maxUpgradeLevel, kept as a float because it is stored as one.
  float upgradeLevel = 0;
  float maxUpgradeLevel = 30;
  std::int32_t upgradeCost = 0;
  // The share of the level's targets destroyed, as a bar and in percent.
  Ref<ui::Image> damageBar;
  Ref<ui::Text> damageText;

  void Awake() override;
  void Start() override;

  // Shop.
  void highlightSelectedItem();
  // Restyles the items first; the screen's other shop buttons open the window as last restyled.
  void showShopWindow();
  void closeShopWindow();
  // Asks the player to confirm; a yes buys the item.
  void OnPurchaseItemClicked(ShopItem& shopItem);
  void closeConfirmationDialog();
  // Saves the selection and recolours the items.
  void setItem(std::int32_t index);

  // Upgrades. The hidden buy button is the only guard: purchaseUpgrade checks neither the balance
  // nor the maximum.
  void showUpgradeWindow();
  void purchaseUpgrade();
  void closeUpgradeWindow();
  std::int32_t getUpgradeCost() const { return upgradeCost; }
  std::int32_t getUpgradeLevel() const { return static_cast<std::int32_t>(upgradeLevel); }
  bool upgradeAvailable() const { return upgradeLevel < maxUpgradeLevel; }
  // No level has rain yet; the camera's rain effect asks.
  bool levelHasRain() const { return false; }

  // The store's progress back to its start; memory keeps its values until the scene loads again.
  void resetGame();

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("minUpgradeCost", &Game::minUpgradeCost)
        .field("items", &Game::items)
        .field("itemToPurchase", &Game::itemToPurchase)
        .field("upgradeWindow", &Game::upgradeWindow)
        .field("upgradeBar", &Game::upgradeBar)
        .field("upgradeProgressText", &Game::upgradeProgressText)
        .field("upgradeLevel", &Game::upgradeLevel)
        .field("maxUpgradeLevel", &Game::maxUpgradeLevel)
        .field("upgradeCost", &Game::upgradeCost)
        .field("damageBar", &Game::damageBar)
        .field("damageText", &Game::damageText)
        .method("highlightSelectedItem", &Game::highlightSelectedItem)
        .method("showShopWindow", &Game::showShopWindow)
        .method("closeShopWindow", &Game::closeShopWindow)
        .method("closeConfirmationDialog", &Game::closeConfirmationDialog)
        .method("setItem", &Game::setItem)
        .method("showUpgradeWindow", &Game::showUpgradeWindow)
        .method("purchaseUpgrade", &Game::purchaseUpgrade)
        .method("closeUpgradeWindow", &Game::closeUpgradeWindow)
        .method("getUpgradeCost", &Game::getUpgradeCost)
        .method("getUpgradeLevel", &Game::getUpgradeLevel)
        .method("upgradeAvailable", &Game::upgradeAvailable)
        .method("levelHasRain", &Game::levelHasRain)
        .method("resetGame", &Game::resetGame);
  }

private:
  void findDamageBar();
  void collectShopItems();
  void refreshItems();
  void purchaseItem();
  // Every item of that index owned at once: two items may share one index, and so one key.
  void markOwned(std::int32_t index);

  void findUpgradeWindow();
  void showUpgradeProgress();
  void showUpgradeCost();
  // Once hidden it stays hidden for the rest of the scene.
  void hideUnaffordableUpgrade();
  // The upgrade's sound, and its sparkles in front of the camera.
  void playPurchaseSound();
  void showUpgradeEffect();
};

}  // namespace bh::play
