// The missile shop: collecting and restyling the items, the selection highlight, and the purchase
// from the tap to what is saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayScreenFixture.h"
#include "flow/GameState.h"

namespace bh::play {
namespace {

// Tests put coins, ownership and selection into the preferences, load the scene with start(), then
// drive the shop through its buttons or through Game. Results are read from the objects on the
// screen, from the live ShopItem and GameManager, and from the saved folder, so a change that
// reaches only one of them is noticed. An item's number is its place in this table, which follows
// the tree order of the screen. Numbers 4 and 5 share the preference index 4.
const char* const itemPaths[] = {"ShopWindow/Item0",       "ShopWindow/Item1",       "ShopWindow/Item2",
                                 "ShopWindow/Page2/Item3", "ShopWindow/Page2/Item4", "ShopWindow/Item5"};

constexpr Color white{1, 1, 1, 1};
constexpr Color green{0, 1, 0, 1};

// What the refresh sets on an item.
struct Look {
  // The first three tell whether the item's child objects are active, owned and clickable come
  // from the ShopItem, and interactable from its Button. All six are bool, so a change of order
  // here must be repeated in lookOf and in the expected rows; the compiler would not notice a
  // swap.
  bool disabledImage, ownedImage, price, owned, clickable, interactable;
  bool operator==(const Look&) const = default;
};

class ShopTest : public test::PlayScreenFixture {
protected:
  // Reads each child's own active switch, not whether it is visible, so a look can be taken while
  // the window or the page above the item is hidden.
  static Look lookOf(int number) {
    const std::string path = itemPaths[number];
    const ShopItem& self = item(number);
    return {shown(path + "/DisabledImage"),
            shown(path + "/OwnedImage"),
            shown(path + "/Price"),
            self.owned,
            self.clickable,
            screen(path).getComponent<ui::Button>()->interactable};
  }
  static ShopItem& item(int number) { return *screen(itemPaths[number]).getComponent<ShopItem>(); }
  static Color colorOf(int number) { return screen(itemPaths[number]).getComponent<ui::Image>()->color; }
  static std::vector<Color> colors() {
    std::vector<Color> all;
    for (int number = 0; number < 6; ++number) all.push_back(colorOf(number));
    return all;
  }
  // The mark exists on the play screen's shop button and on the one in the level end window. Both
  // must agree, so either one can stand for the result.
  static bool newItemMarkShown() {
    const bool onScreen = shown("ShopButton/ExclamationImage");
    EXPECT_EQ(onScreen, shown("LevelEndWindow/ShopButton/ExclamationImage"));
    return onScreen;
  }
};

TEST_F(ShopTest, EveryItemUnderTheShopIsCollectedInTreeOrderShownOrHidden) {
  Game& game = start();
  ASSERT_EQ(game.items.size(), 6u);
  // Compares addresses: the list must hold the very components in the tree, not just equal ones.
  for (int number = 0; number < 6; ++number) EXPECT_EQ(game.items[number].get(), &item(number)) << number;
  EXPECT_FALSE(game.itemToPurchase);
  EXPECT_EQ(manager().gameState, flow::GameState::Running);
  EXPECT_FALSE(shown("ShopWindow"));
  // The items under the hidden window are made when it first shows: then they label their prices.
  EXPECT_EQ(textAt("ShopWindow/Item1/Price/Text"), "");
  game.showShopWindow();
  EXPECT_EQ(textAt("ShopWindow/Item1/Price/Text"), "250");
}

TEST_F(ShopTest, TheRefreshStylesEachItemByOwnershipAndBalance) {
  // Item prices: 100, 250, 500, 1000, 2500, 2500. The balance equals the second price.
  saveInts({{"Coins", 250}, {"ItemOwned_2", 1}, {"ItemOwned_4", 1}});
  const Look forSale{false, false, true, false, true, true};
  const Look unaffordable{true, false, true, false, false, false};
  // An owned item's button stays interactable because a tap selects it, while clickable, which
  // opens the purchase, is off.
  const Look owned{false, true, false, true, false, true};
  // With 250 coins the prices 100 and 250 are both for sale, as an equal balance is enough, and
  // 1000 is not. ItemOwned_4 makes numbers 4 and 5 owned, although 2500 is out of reach.
  const Look expected[] = {forSale, forSale, owned, unaffordable, owned, owned};
  start();
  for (int number = 0; number < 6; ++number) EXPECT_EQ(lookOf(number), expected[number]) << itemPaths[number];
  EXPECT_TRUE(newItemMarkShown());
}

TEST_F(ShopTest, TheNewItemMarkShowsOnlyWhenSomethingIsForSaleAndAffordable) {
  // The cheapest item costs 100, so 99 and 100 lie on the two sides of the limit.
  const std::pair<std::int32_t, bool> cases[] = {{0, false}, {99, false}, {100, true}};
  for (auto& [coins, mark] : cases) {
    saveInts({{"Coins", coins}});
    start();
    EXPECT_EQ(newItemMarkShown(), mark) << coins;
  }
  saveInts({{"Coins", 100}, {"ItemOwned_0", 1}});  // the only affordable one is owned
  start();
  EXPECT_FALSE(newItemMarkShown());
}

TEST_F(ShopTest, OnlyAnOwnedSelectedItemIsGreen) {
  struct Case {
    std::vector<std::int32_t> owned;
    std::int32_t selection;
    std::vector<Color> expected;
  };
  const Case cases[] = {
      {{}, -1, {white, white, white, white, white, white}},
      {{}, 1, {white, white, white, white, white, white}},   // a selection that is not owned
      {{0}, 1, {white, white, white, white, white, white}},  // owned, but another is selected
      {{0, 1}, 1, {white, green, white, white, white, white}},
      {{4}, 4, {white, white, white, white, green, green}},  // one index, one key
  };
  for (const Case& c : cases) {
    // The store lives on from case to case, so indexes that are not owned are written as 0;
    // otherwise ownership from an earlier case would remain.
    for (std::int32_t index = 0; index <= 4; ++index)
      Prefs::setInt("ItemOwned_" + std::to_string(index), std::ranges::count(c.owned, index) ? 1 : 0);
    Prefs::setInt("CurrentItemIndex", c.selection);
    start();
    EXPECT_EQ(colors(), c.expected) << c.selection;
  }
}

TEST_F(ShopTest, TappingAnOwnedItemSelectsItWithoutADialog) {
  saveInts({{"ItemOwned_0", 1}, {"ItemOwned_2", 1}, {"CurrentItemIndex", 0}});
  Game& game = start();
  game.showShopWindow();
  EXPECT_EQ(colorOf(0), green);
  EXPECT_TRUE(click(itemPaths[2]));
  EXPECT_EQ(savedInt("CurrentItemIndex"), 2);
  EXPECT_EQ(colorOf(0), white);
  EXPECT_EQ(colorOf(2), green);
  EXPECT_FALSE(shown("ConfirmationDialog"));
  EXPECT_TRUE(shown("ShopWindow"));
}

TEST_F(ShopTest, AnUnaffordableItemDoesNothing) {
  saveInts({{"Coins", 99}});
  start();
  manager().showShopWindow();
  EXPECT_FALSE(click(itemPaths[0]));  // not interactable
  // Calling the handler directly goes round the disabled button, so the item's own check is tested
  // as well.
  item(0).OnShopItemClicked();        // neither owned nor clickable
  EXPECT_FALSE(shown("ConfirmationDialog"));
  EXPECT_FALSE(Game::ins->itemToPurchase);
}

TEST_F(ShopTest, NoKeepsTheOfferAndYesBuysSavesSelectsAndClosesTheShop) {
  saveInts({{"Coins", 400}, {"ItemOwned_2", 1}, {"CurrentItemIndex", 2}});
  Game& game = start();
  game.showShopWindow();
  EXPECT_EQ(manager().gameState, flow::GameState::Paused);
  EXPECT_EQ(textAt("ShopWindow/Coins/Text"), "400");

  EXPECT_TRUE(click(itemPaths[1]));
  EXPECT_TRUE(shown("ConfirmationDialog"));
  EXPECT_EQ(textAt("ConfirmationDialog/Image/Text"), "Do you want to buy this item?");
  EXPECT_EQ(game.itemToPurchase.get(), &item(1));
  EXPECT_TRUE(click("ConfirmationDialog/Image/NoButton"));
  EXPECT_FALSE(shown("ConfirmationDialog"));
  // No closes only the dialog; the item stays remembered as the one on offer.
  EXPECT_EQ(game.itemToPurchase.get(), &item(1));
  // -99 is the fallback of savedInt, so the key was never saved.
  EXPECT_EQ(savedInt("ItemOwned_1"), -99);
  EXPECT_EQ(manager().coins, 400);

  EXPECT_TRUE(click(itemPaths[1]));
  EXPECT_TRUE(click("ConfirmationDialog/Image/YesButton"));
  // The price of 250 leaves 150 of the 400 coins.
  EXPECT_EQ(manager().coins, 150);
  EXPECT_EQ(savedInt("Coins"), 150);
  EXPECT_EQ(savedInt("ItemOwned_1"), 1);
  EXPECT_EQ(savedInt("CurrentItemIndex"), 1);
  EXPECT_EQ(lookOf(1), (Look{false, true, false, true, false, true}));
  EXPECT_EQ(colorOf(1), green);
  EXPECT_EQ(colorOf(2), white);
  EXPECT_EQ(textAt("Coins/Image/Text"), "150");
  EXPECT_EQ(textAt("ShopWindow/Coins/Text"), "150");
  EXPECT_FALSE(shown("ConfirmationDialog"));
  EXPECT_EQ(textAt("ConfirmationDialog/Image/Text"), "");
  EXPECT_FALSE(shown("ShopWindow"));
  EXPECT_FALSE(game.itemToPurchase);
  EXPECT_EQ(manager().gameState, flow::GameState::Running);
  // Item0 (100) is still affordable, but the mark waits for the next refresh.
  EXPECT_FALSE(newItemMarkShown());
  // Opening the shop refreshes the items, and 150 coins cover the price of 100.
  game.showShopWindow();
  EXPECT_TRUE(newItemMarkShown());
}

TEST_F(ShopTest, ClosingTheShopDropsTheOfferAndALateYesBuysNothing) {
  saveInts({{"Coins", 400}});
  Game& game = start();
  game.showShopWindow();
  EXPECT_TRUE(click(itemPaths[0]));
  game.closeShopWindow();
  EXPECT_FALSE(game.itemToPurchase);
  EXPECT_FALSE(shown("ShopWindow"));
  EXPECT_EQ(manager().gameState, flow::GameState::Running);
  // The dialog outlives the shop; its yes then finds no item and stops before spending anything.
  EXPECT_TRUE(shown("ConfirmationDialog"));
  // The click still counts as made although its handler fails; the failure shows up in the log.
  EXPECT_TRUE(click("ConfirmationDialog/Image/YesButton"));
  EXPECT_TRUE(world.log().contains("MissingObject"));
  EXPECT_EQ(manager().coins, 400);
  EXPECT_EQ(savedInt("Coins"), 400);
  EXPECT_EQ(savedInt("ItemOwned_0"), -99);
}

TEST_F(ShopTest, BuyingOneOfTwoItemsWithOneIndexOwnsBoth) {
  // Exactly the price of number 5, so the balance ends at 0.
  saveInts({{"Coins", 2500}});
  Game& game = start();
  game.showShopWindow();
  EXPECT_TRUE(click(itemPaths[5]));
  EXPECT_TRUE(click("ConfirmationDialog/Image/YesButton"));
  EXPECT_EQ(savedInt("ItemOwned_4"), 1);
  EXPECT_EQ(savedInt("Coins"), 0);
  // The purchase is stored under the shared index 4, so number 4 turns owned and green without
  // having been tapped.
  for (int number : {4, 5}) {
    EXPECT_TRUE(item(number).owned) << number;
    EXPECT_TRUE(shown(std::string(itemPaths[number]) + "/OwnedImage")) << number;
    EXPECT_EQ(colorOf(number), green) << number;
  }
}

TEST_F(ShopTest, PurchasesOutliveTheScene) {
  saveInts({{"Coins", 600}});
  Game& game = start();
  game.showShopWindow();
  EXPECT_TRUE(click(itemPaths[2]));
  EXPECT_TRUE(click("ConfirmationDialog/Image/YesButton"));
  // Loads the scene again, so what follows comes from the store and not from the objects that made
  // the purchase: 600 - 500 leaves 100.
  start();
  EXPECT_EQ(manager().coins, 100);
  EXPECT_TRUE(item(2).owned);
  EXPECT_EQ(colorOf(2), green);
}

}  // namespace
}  // namespace bh::play
