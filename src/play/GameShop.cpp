// Game's missile shop: the items restyled from the saved ownership and the balance, the selection
// highlight, and the purchase through the confirmation dialog.
#include <string>

#include "flow/GameManager.h"
#include "flow/ProgressKeys.h"
#include "flow/ScreenObjects.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/Game.h"

namespace bh::play {

using flow::childAt;
using flow::componentAt;
using flow::componentOn;
namespace {

constexpr Color white{1, 1, 1, 1};
constexpr Color selected{0, 1, 0, 1};

// Only a saved 1 counts as owned; a key that was never written reads as 0, so a new item starts
// out for sale.
bool isOwned(std::int32_t index) { return Prefs::getInt(flow::keys::itemOwned(index), 0) == 1; }

void showState(ShopItem& item, bool disabled, bool ownedImage, bool price) {
  childAt(item.gameObject(), "DisabledImage").setActive(disabled);
  childAt(item.gameObject(), "OwnedImage").setActive(ownedImage);
  childAt(item.gameObject(), "Price").setActive(price);
}

void setColor(ShopItem& item, const Color& color) { componentOn<ui::Image>(item.gameObject()).color = color; }

}  // namespace

// The list is emptied first, so collecting again leaves no duplicates. Passing true takes in
// inactive items as well, and the refresh then styles what was found.
void Game::collectShopItems() {
  items.clear();
  for (ShopItem* item : flow::GameManager::ins->shopWindow->getComponentsInChildren<ShopItem>(true))
    items.emplace_back(item);
  refreshItems();
}

// Derives each item's look and flags from the saved ownership and the coins. With 100 coins, an
// unowned item at 150 shows its price and the disabled image and cannot be pressed; at 80 it
// becomes clickable. An owned item shows the owned image whatever it costs.
void Game::refreshItems() {
  const std::int32_t coins = flow::GameManager::ins->coins;
  bool anyForSale = false;
  for (const Ref<ShopItem>& reference : items) {
    ShopItem& item = *reference;
    const bool owned = isOwned(item.index);
    const bool affordable = coins >= item.price;
    showState(item, !owned && !affordable, owned, !owned);
    item.owned = owned;
    item.clickable = !owned && affordable;
    // An owned item keeps its button on even when the balance is below its price, while clickable
    // stays false, so that flag marks only what can be bought now.
    componentOn<ui::Button>(item.gameObject()).interactable = owned || affordable;
    anyForSale = anyForSale || item.clickable;
  }
  highlightSelectedItem();
  flow::GameManager::ins->showNewItemNotification(anyForSale);
}

// Paints everything white, then the owned item matching the saved selection green. A selection
// that is not owned stays white.
void Game::highlightSelectedItem() {
  for (const Ref<ShopItem>& item : items) setColor(*item, white);
  const std::int32_t selection = Prefs::getInt(flow::keys::currentItemIndex, -1);
  for (const Ref<ShopItem>& item : items)
    if (isOwned(item->index)) setColor(*item, item->index == selection ? selected : white);
}

// Coins may have changed since the last refresh, so the items are restyled before the window
// opens.
void Game::showShopWindow() {
  refreshItems();
  flow::GameManager::ins->showShopWindow();
}

void Game::closeShopWindow() {
  itemToPurchase = nullptr;
  flow::GameManager::ins->closeShopWindow();
}

// The actions hold the controller weakly: a press after it has gone stops with MissingObject.
void Game::OnPurchaseItemClicked(ShopItem& shopItem) {
  // Set before the dialog opens, because purchaseItem takes the item from here; closing the shop
  // window clears it again.
  itemToPurchase = &shopItem;
  const Ref<Game> game(this);
  flow::GameManager::ins->showConfirmationDialog(
      "Do you want to buy this item?", [game] { game->purchaseItem(); }, [game] { game->closeConfirmationDialog(); });
}

void Game::closeConfirmationDialog() { flow::GameManager::ins->closeConfirmationDialog(); }

// The balance is not tested here: only an item the last refresh made clickable gets this far.
void Game::purchaseItem() {
  flow::GameManager& manager = *flow::GameManager::ins;
  const ShopItem& item = *itemToPurchase;
  manager.spendCoins(item.price);
  // Must be saved before markOwned: that call ends in highlightSelectedItem, which reads ownership
  // back from the preferences and would leave the new item white.
  Prefs::setInt(flow::keys::itemOwned(item.index), 1);
  Prefs::save();
  manager.saveCoins();
  manager.updateCoinsText();
  markOwned(item.index);
  componentAt<ui::Text>(manager.shopWindow.require(), "Coins/Text").text = std::to_string(manager.coins);
  closeConfirmationDialog();
  closeShopWindow();
  manager.showNewItemNotification(false);
}

// Restyles the bought item without a full refresh and also makes it the current selection.
void Game::markOwned(std::int32_t index) {
  for (const Ref<ShopItem>& reference : items) {
    ShopItem& item = *reference;
    if (item.index != index) continue;
    showState(item, false, true, false);
    item.owned = true;
    item.clickable = false;
    setItem(index);
  }
}

// The selection is stored first because the highlight reads it from the preferences.
void Game::setItem(std::int32_t index) {
  Prefs::setInt(flow::keys::currentItemIndex, index);
  Prefs::save();
  highlightSelectedItem();
}

}  // namespace bh::play
