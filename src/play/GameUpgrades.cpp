// Game's upgrade level: the window that shows it and sells the next step, and the rising cost.
#include <cstdint>
#include <limits>

#include "flow/GameManager.h"
#include "flow/ProgressKeys.h"
#include "flow/ScreenObjects.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "play/Game.h"
#include "play/NumberText.h"
#include "presentation/ParticleManager.h"
#include "presentation/SoundManager.h"

namespace bh::play {

using flow::childAt;
using flow::componentAt;
namespace {

// Each step costs a seventh more, the remainder dropped. Held at the int32 limits: the hidden buy
// button is the only guard, and the host can buy on past the maximum.
std::int32_t nextUpgradeCost(std::int32_t cost) {
  const std::int64_t next = std::int64_t{cost} + cost / 7;
  constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(next < lowest ? lowest : (next > highest ? highest : next));
}

}  // namespace

void Game::findUpgradeWindow() {
  GameObject& canvas = flow::GameManager::ins->canvas.require();
  upgradeWindow = &childAt(canvas, "UpgradeWindow");
  upgradeBar = &componentAt<ui::Image>(*upgradeWindow, "Bg/UpgradeBarBg/UpgradeBar");
  upgradeProgressText = &componentAt<ui::Text>(*upgradeWindow, "Bg/UpgradeProgressText");
}

// Pauses whatever the state is, so that closing gives back a level-end state too.
void Game::showUpgradeWindow() {
  flow::GameManager::ins->pauseGame();
  upgradeLevel = Prefs::getFloat(flow::keys::upgradeLevel, 0);
  showUpgradeProgress();
  upgradeCost = Prefs::getInt(flow::keys::upgradeCost, minUpgradeCost);
  showUpgradeCost();
  hideUnaffordableUpgrade();
  GameObject& window = upgradeWindow.require();
  window.setActive(true);
  GameObject& levelEndWindow = flow::GameManager::ins->levelEndWindow.require();
  childAt(levelEndWindow, "UpgradeButton").setActive(false);
  childAt(levelEndWindow, "RateButton").setActive(false);
}

void Game::purchaseUpgrade() {
  flow::GameManager& manager = *flow::GameManager::ins;
  manager.spendCoins(upgradeCost);
  manager.saveCoins();
  manager.updateCoinsText();
  upgradeLevel += 1;
  Prefs::setFloat(flow::keys::upgradeLevel, upgradeLevel);
  Prefs::save();
  showUpgradeProgress();
  upgradeCost = nextUpgradeCost(upgradeCost);
  Prefs::setInt(flow::keys::upgradeCost, upgradeCost);
  Prefs::save();
  showUpgradeCost();
  hideUnaffordableUpgrade();
  playPurchaseSound();
  showUpgradeEffect();
}

// Gives back the state left, whatever it was; the level-end window's buttons stay hidden.
void Game::closeUpgradeWindow() {
  flow::GameManager::ins->resumeGame();
  upgradeWindow.require().setActive(false);
}

void Game::showUpgradeProgress() {
  upgradeProgressText->text = plainDecimal(upgradeLevel) + "/" + plainDecimal(maxUpgradeLevel);
  upgradeBar->setFillAmount(upgradeLevel / maxUpgradeLevel);
}

void Game::showUpgradeCost() {
  componentAt<ui::Text>(upgradeWindow.require(), "Bg/UpgradeButton/Text").text = groupedThousands(upgradeCost);
}

void Game::hideUnaffordableUpgrade() {
  if (flow::GameManager::ins->coins < upgradeCost || upgradeLevel == maxUpgradeLevel)
    childAt(upgradeWindow.require(), "Bg/UpgradeButton").setActive(false);
}

void Game::playPurchaseSound() {
  presentation::SoundManager& sound = *presentation::SoundManager::ins;
  sound.playSound(sound.missileFireSound, 1.0f);
}

// In front of the camera and a little below its eye, in the template's own rotation.
void Game::showUpgradeEffect() {
  presentation::ParticleManager& particles = *presentation::ParticleManager::ins;
  Camera* camera = Camera::main();
  if (!camera) throw MissingObject("There is no main camera for the upgrade effect");
  const Transform& view = camera->transform();
  const Vector3 position = view.position() + view.forward() * 1.5f - axis::up * 0.5f;
  const Asset<Template>& effect = particles.upgradeParticle;
  const Quaternion rotation = effect ? effect->root.rotation : Quaternion{1, 0, 0, 0};  // unset: logged by the call
  particles.createParticle(effect, position, rotation, 3.0f);
}

}  // namespace bh::play
