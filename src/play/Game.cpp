#include "play/Game.h"

#include "ads/AdMobAds.h"
#include "flow/GameManager.h"
#include "flow/ProgressKeys.h"
#include "flow/ScreenObjects.h"
#include "platform/assets/FieldCodec.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/Level.h"

namespace bh::play {

using flow::childAt;
using flow::componentAt;

// Before any level object exists, so the level's blocks can count themselves in afterwards.
void Game::Awake() {
  ins = this;
  score = requiredScore = platformEndCount = 0;
}

// Set-up before the first frame, in its order. Play starts at once, so the closing of the upgrade
// window gives back Running.
void Game::Start() {
  flow::GameManager::ins->OnGameStarted();
  collectShopItems();
  itemToPurchase = nullptr;
  loadLevelPrefab();
  startupUIHidden = bMissileFired = bCancheckLevelEnd = false;
  levelEndCheckTime = Time::time() + 2;
  bonuses = 0;
  physicsRaycastTime = breakSoundTime = Time::time();
  childAt(flow::GameManager::ins->canvas.require(), "StartText").setActive(false);
  findUpgradeWindow();
  upgradeLevel = Prefs::getFloat(flow::keys::upgradeLevel, 0);
  upgradeCost = Prefs::getInt(flow::keys::upgradeCost, minUpgradeCost);
  closeUpgradeWindow();
  findDamageBar();
  ads::AdMobAds::ins->destroyBanner();
}

void Game::findDamageBar() {
  GameObject& root = flow::GameManager::ins->canvas.require();
  damageBar = &componentAt<ui::Image>(root, "DamageBarBg/DamageBar");
  damageBar->setFillAmount(0);
  damageText = &componentAt<ui::Text>(root, "DamageBarBg/Text");
  damageText->text = "0%";
}

// Each key is saved on its own, as every writer of the store does.
void Game::resetGame() {
  Prefs::setInt(flow::keys::currentLevel, 1);
  Prefs::save();
  Prefs::setInt(flow::keys::coins, 0);
  Prefs::save();
  Prefs::setFloat(flow::keys::upgradeLevel, 0);
  Prefs::save();
  Prefs::setInt(flow::keys::upgradeCost, minUpgradeCost);
  Prefs::save();
  Prefs::setInt(flow::keys::userRatedGame, 0);
  Prefs::save();
}

BH_COMPONENT(Game)

}  // namespace bh::play
