/*
 * Routes a click on a shop button to Game, choosing between selecting and buying by the two flags
 * that Game's last refresh left on the item.
 */
#include "play/ShopItem.h"

#include <string>

#include "flow/ScreenObjects.h"
#include "platform/assets/FieldCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "play/Game.h"
#include "presentation/SoundManager.h"

namespace bh::play {

using flow::componentAt;
using flow::componentOn;

void ShopItem::Awake() {
  componentAt<ui::Text>(gameObject(), "Price/Text").text = std::to_string(price);
  componentOn<ui::Button>(gameObject()).onClick.add([this] { OnShopItemClicked(); });
}

// An unaffordable item's button is not interactable, so its clicks never get here.
void ShopItem::OnShopItemClicked() {
  // Ownership is tested first, so an item with both flags set is selected, not bought again; with
  // neither set, the click does nothing and stays silent.
  if (owned) {
    playClickSound();
    Game::ins->setItem(index);
  } else if (clickable) {
    playClickSound();
    Game::ins->OnPurchaseItemClicked(*this);
  }
}

void ShopItem::playClickSound() {
  presentation::SoundManager& sound = *presentation::SoundManager::ins;
  sound.playSound(sound.clickSound, 1.0f);
}

BH_COMPONENT(ShopItem)

}  // namespace bh::play
