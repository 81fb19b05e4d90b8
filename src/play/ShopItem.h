#pragma once
// One item of the missile shop, on the item's button object (which also carries the image whose
// colour shows the selection). Game restyles it from the saved ownership and the coin balance; a
// click selects it when owned and offers it for purchase when affordable.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace bh::play {

class ShopItem final : public Behaviour {
public:
  // Names the saved ownership key and is what the selection stores.
  std::int32_t index = 0;
  std::int32_t price = 0;
  // Rewritten by every refresh of the shop.
  bool owned = false;
  bool clickable = false;

  // Writes the price label and wires the item's own button.
  void Awake() override;
  void OnShopItemClicked();

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("index", &ShopItem::index)
        .field("price", &ShopItem::price)
        .field("owned", &ShopItem::owned)
        .field("clickable", &ShopItem::clickable)
        .method("OnShopItemClicked", &ShopItem::OnShopItemClicked);
  }

private:
  void playClickSound();
};

}  // namespace bh::play
