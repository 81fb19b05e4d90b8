#pragma once
// The level-play controller of the game screen: which level template is played and its tally
// (missiles, targets, score, blocks lost over a platform end) up to the level-end decision, the
// missile shop (its items, the purchase through the confirmation dialog, the selection) and the
// upgrade level with its window. One per load of the scene "Game", reached through `ins`; every
// level reloads the scene, so all of it is read again from the saved progress.
#include <cstdint>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "play/ShopItem.h"

namespace bh::ui {
class Image;
class Text;
}  // namespace bh::ui

namespace bh {
class Material;
struct Touch;
}  // namespace bh
namespace bh::combat {
class Missile;
}

namespace bh::play {

class Level;

class Game final : public Behaviour {
public:
  static inline Ref<Game> ins;

  // The level templates in play order: level k plays entry k - 1.
  std::vector<Asset<Template>> levelPrefabs;
  std::int32_t minUpgradeCost = 200;
  // 1-based template number loaded in this scene.
  std::int32_t levelToLoad = 0;
  // What the first touch did in this physics step, and where (screen pixels, z = 0).
  bool clicked = false;
  bool released = false;
  bool moved = false;
  Vector3 clickPos{0, 0, 0};
  Vector3 releasePos{0, 0, 0};
  Vector3 movePos{0, 0, 0};
  Vector3 previousPos{0, 0, 0};
  // Every item under the shop window, shown or hidden, in tree order; collected before the first frame.
  std::vector<Ref<ShopItem>> items;
  // Awaiting the player's yes; cleared when the shop closes.
  Ref<ShopItem> itemToPurchase;
  // Coin bonuses picked in this level; nothing pays them out.
  std::int32_t bonuses = 0;
  float physicsRaycastTime = 0;
  float breakSoundTime = 0;
  bool startupUIHidden = false;
  // Lowest template number random replay may pick.
  std::int32_t randomLevelStart = 3;
  // 10 per destroyed target; the coins of a cleared level.
  std::int32_t score = 0;
  // The level's blocks, each counting itself before its first frame.
  std::int32_t requiredScore = 0;
  std::int32_t platformEndCount = 0;
  // The level-end check decides nothing before this time; every launch pushes it back.
  float levelEndCheckTime = 0;
  bool bCancheckLevelEnd = false;
  bool bMissileFired = false;
  Ref<Level> level;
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
  float targetUpdateTime = 0;
  std::int32_t destroyedTargets = 0;
  // Zombies present when the level was made.
  std::int32_t totalTargetCount = 0;

  void Awake() override;
  void Start() override;
  // The touch check, then the timed level-end check.
  void FixedUpdate() override;

  // Level choice and loading.
  void loadLevelPrefab();
  std::int32_t getLevelToLoad() const { return levelToLoad; }
  std::int32_t getLevelDifficulty() const;
  // No level has rain; the camera's rain effect asks.
  bool levelHasRain() const { return false; }
  // The next template of random replay, saved for the next load.
  void initRandomLevel();
  // The launchers' questions, answered by the loaded level for the integer upgrade level.
  const Asset<Template>& getRandomMissile();
  const Asset<Material>& getRandomMissileMateriak();

  // Touch.
  void checkInput();
  void hideStartupUI();

  // Tally and level end.
  void OnMissileFired();
  void startCheckLevelEnd();
  void delayLevelEndCheck();
  bool isMissileFired() const { return bMissileFired; }
  std::int32_t getMissileCount() const;
  void onTargetDestroyed();
  void addScore(std::int32_t amount);
  void addRequiredScore(std::int32_t amount) { requiredScore += amount; }
  void OnPlatformEnd();
  void checkLevelEnd();
  void OnLevelCleared(std::int32_t earnedCoins);
  void addBonus(std::int32_t amount) { bonuses += amount; }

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

  // The store's progress back to its start; memory keeps its values until the scene loads again.
  void resetGame();

  template <class T>
  static void describe(TypeBuilder<T>& type) {
    type.field("levelPrefabs", &Game::levelPrefabs)
        .field("minUpgradeCost", &Game::minUpgradeCost)
        .field("levelToLoad", &Game::levelToLoad)
        .field("clicked", &Game::clicked)
        .field("released", &Game::released)
        .field("moved", &Game::moved)
        .field("clickPos", &Game::clickPos)
        .field("releasePos", &Game::releasePos)
        .field("movePos", &Game::movePos)
        .field("previousPos", &Game::previousPos)
        .field("items", &Game::items)
        .field("itemToPurchase", &Game::itemToPurchase)
        .field("bonuses", &Game::bonuses)
        .field("physicsRaycastTime", &Game::physicsRaycastTime)
        .field("breakSoundTime", &Game::breakSoundTime)
        .field("startupUIHidden", &Game::startupUIHidden)
        .field("randomLevelStart", &Game::randomLevelStart)
        .field("score", &Game::score)
        .field("requiredScore", &Game::requiredScore)
        .field("platformEndCount", &Game::platformEndCount)
        .field("levelEndCheckTime", &Game::levelEndCheckTime)
        .field("bCancheckLevelEnd", &Game::bCancheckLevelEnd)
        .field("bMissileFired", &Game::bMissileFired)
        .field("level", &Game::level)
        .field("upgradeWindow", &Game::upgradeWindow)
        .field("upgradeBar", &Game::upgradeBar)
        .field("upgradeProgressText", &Game::upgradeProgressText)
        .field("upgradeLevel", &Game::upgradeLevel)
        .field("maxUpgradeLevel", &Game::maxUpgradeLevel)
        .field("upgradeCost", &Game::upgradeCost)
        .field("damageBar", &Game::damageBar)
        .field("damageText", &Game::damageText)
        .field("targetUpdateTime", &Game::targetUpdateTime)
        .field("destroyedTargets", &Game::destroyedTargets)
        .field("totalTargetCount", &Game::totalTargetCount)
        .method("loadLevelPrefab", &Game::loadLevelPrefab)
        .method("getLevelToLoad", &Game::getLevelToLoad)
        .method("getLevelDifficulty", &Game::getLevelDifficulty)
        .method("levelHasRain", &Game::levelHasRain)
        .method("initRandomLevel", &Game::initRandomLevel)
        .method("checkInput", &Game::checkInput)
        .method("hideStartupUI", &Game::hideStartupUI)
        .method("OnMissileFired", &Game::OnMissileFired)
        .method("startCheckLevelEnd", &Game::startCheckLevelEnd)
        .method("delayLevelEndCheck", &Game::delayLevelEndCheck)
        .method("isMissileFired", &Game::isMissileFired)
        .method("getMissileCount", &Game::getMissileCount)
        .method("onTargetDestroyed", &Game::onTargetDestroyed)
        .method("addScore", &Game::addScore)
        .method("addRequiredScore", &Game::addRequiredScore)
        .method("OnPlatformEnd", &Game::OnPlatformEnd)
        .method("checkLevelEnd", &Game::checkLevelEnd)
        .method("OnLevelCleared", &Game::OnLevelCleared)
        .method("addBonus", &Game::addBonus)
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
        .method("resetGame", &Game::resetGame);
  }

private:
  void makeLevel(const Asset<Template>& prefab);
  void showSky();
  void readTouch(const Touch& touch);
  void showMissileCount();
  void hideMissileCount();
  // Every physics step: asks for the decision once the timer is armed and due, while running.
  void checkLevelEndWhenDue();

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
