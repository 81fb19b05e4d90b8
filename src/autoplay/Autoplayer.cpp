#include "autoplay/Autoplayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "flow/GameManager.h"
#include "flow/ProgressKeys.h"
#include "platform/ads/AdSystem.h"
#include "platform/ads/OverlayLayout.h"
#include "platform/assets/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Raycast.h"
#include "platform/ui/Text.h"
#include "play/Game.h"
#include "play/Level.h"
#include "zombies/ZombieAI.h"

namespace bh::autoplay {
namespace {

// A person looks before the first shot: the zombies break into a run within a second of the start.
constexpr double lookBeforeShooting = 1.2;
// And reads a window before pressing on it, and presses again if nothing happened.
constexpr double readWindow = 1.0;
constexpr double pressAgain = 2.0;
// Worth of a shot, in zombies expected to fall, that a player takes at once; lower the longer
// nothing better comes along.
constexpr float eagerWorth = 0.85f, leastWorth = 0.45f, worthLostPerSecond = 0.1f;
// Launch speed factor of the first type, and what each further type unlocked adds.
constexpr float baseSpeedFactor = 10, speedFactorPerType = 0.5f;
// The share of a level's crates the bins may take before the level is lost, as a player learns it;
// the autoplayer keeps one crate short of it.
constexpr float cratesTheBinsMayTake = 0.24f;
// Frames in which the HUD's supply must drop after a press, or the press did not launch.
constexpr int framesToSeeLaunch = 3;
// Pixels kept from the screen's edges.
constexpr float edge = 4;

float wholeUpgradeLevel() { return std::floor(Prefs::getFloat(flow::keys::upgradeLevel, 0)); }

float fireInterval() { return std::clamp(0.5f - 0.015f * wholeUpgradeLevel(), 0.01f, 0.5f); }

// The supply the HUD shows; none when it shows none.
std::optional<int> shownSupply(const flow::GameManager& manager) {
  GameObject* canvas = manager.canvas.get();
  if (!canvas) return std::nullopt;
  Transform* label = canvas->transform().find("MissileImage/Text");
  if (!label || !label->gameObject().activeInHierarchy()) return std::nullopt;
  const auto* text = label->gameObject().getComponent<ui::Text>();
  if (!text) return std::nullopt;
  int supply = 0;
  const std::string& shown = text->text;
  auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), supply);
  if (error != std::errc() || end != shown.data() + shown.size()) return std::nullopt;
  return supply;
}

// The types the next launch may be: the first (upgrade level + 1) of the level's, each as it flies.
std::vector<MissileModel> missileModels() {
  std::vector<MissileModel> models;
  const play::Game* game = play::Game::ins.get();
  const play::Level* level = game ? game->level.get() : nullptr;
  if (!level) return models;
  const auto types = static_cast<float>(level->missilePrefabs.size());
  const float candidates = std::clamp(wholeUpgradeLevel() + 1, 0.0f, types);
  for (int index = 0; index < static_cast<int>(candidates); ++index) {
    const auto& missile = level->missilePrefabs[static_cast<std::size_t>(index)];
    MissileModel model;
    model.speedFactor = baseSpeedFactor + speedFactorPerType * (candidates - 1);
    model.gravity = Physics::gravity();
    if (const Rigidbody* body = missile ? missile->getComponent<Rigidbody>() : nullptr) {
      model.falls = body->useGravity();
      model.drag = body->drag();
    }
    models.push_back(model);
  }
  return models;
}

// The damage bar tells a player how many zombies are left, in sight or not.
int zombiesLeft() {
  int left = 0;
  for (const zombies::ZombieAI* zombie : findObjectsOfType<zombies::ZombieAI>()) left += zombie->isDead ? 0 : 1;
  return left;
}

Vector2 centreOf(const ui::Rect& rect) { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }

// An overlay's rectangle (GUI pixels, from the top) as a screen point (from the bottom).
Vector2 centreOf(const gui::Rect& rect) {
  return {rect.x + rect.width / 2, static_cast<float>(Screen::height()) - (rect.y + rect.height / 2)};
}

bool onControl(Vector2 pixel) {
  const auto hits = ui::raycastAll(pixel);
  return std::any_of(hits.begin(), hits.end(), [](const ui::RaycastHit& hit) { return ui::controlOf(hit) != nullptr; });
}

// A visible, interactable button at the path below `parent`.
GameObject* shownButton(GameObject& parent, std::string_view path) {
  Transform* found = parent.transform().find(path);
  if (!found || !found->gameObject().activeInHierarchy()) return nullptr;
  const auto* button = found->gameObject().getComponent<ui::Button>();
  return button && button->clickable() ? &found->gameObject() : nullptr;
}

}  // namespace

void Autoplayer::setEnabled(bool enabled) {
  if (enabled && !enabled_) sceneJustLoaded_ = true;
  enabled_ = enabled;
}

void Autoplayer::sceneLoaded(Engine& engine, Scene&) {
  sceneStart_ = engine.clock().frameTime;
  sceneJustLoaded_ = true;
}

void Autoplayer::endOfFrame(Engine& engine) {
  if (!enabled_) return;
  const double now = engine.clock().frameTime;
  if (sceneJustLoaded_) {
    sight_.clear();
    claims_.clear();
    unconfirmed_.clear();
    framesToConfirm_ = 0;
    windowSeen_.reset();
    pressedPlay_ = false;
    lastLaunch_ = -1e9;
    waitingSince_ = now;
    sceneJustLoaded_ = false;
  }
  // A press still on its way, the bot's or a script's, goes first.
  if (!presses_.idle()) return;
  if (answerOverlay(engine)) return;
  if (!flow::GameManager::ins) {
    answerStartScreen(now);
    return;
  }
  if (answerLevelEnd(now)) return;
  if (flow::GameManager::ins->gameState == flow::GameState::Running) play(engine);
}

void Autoplayer::pressAt(Vector2 pixel) { presses_.tap(pixel); }

bool Autoplayer::answerOverlay(Engine& engine) {
  auto* adSystem = engine.findSystem<ads::AdSystem>();
  if (!adSystem || !adSystem->overlayOpen()) return false;
  const auto overlay = adSystem->network().overlay();
  if (!overlay) return true;
  const auto width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
  if (overlay->kind == ads::Overlay::Kind::ConsentForm) {
    pressAt(centreOf(ads::consentFormLayout(width, height).consentButton));
  } else if (overlay->secondsLeft <= 0) {
    pressAt(centreOf(ads::fullScreenAdLayout(width, height).closeButton));
  }
  return true;
}

bool Autoplayer::answerStartScreen(double now) {
  GameObject* canvas = GameObject::find("Canvas");
  if (pressedPlay_ || !canvas || now - sceneStart_ < readWindow) return false;
  GameObject* play = shownButton(*canvas, "PlayButton");
  if (!play) return false;
  pressAt(centreOf(ui::screenRect(*play)));
  pressedPlay_ = true;
  return true;
}

bool Autoplayer::answerLevelEnd(double now) {
  GameObject* window = flow::GameManager::ins->levelEndWindow.get();
  if (!window || !window->activeInHierarchy()) {
    windowSeen_.reset();
    return false;
  }
  if (!windowSeen_) windowSeen_ = now;
  if (now - *windowSeen_ < readWindow || now - lastButtonPress_ < pressAgain) return true;
  GameObject* button = shownButton(*window, "NextLevelButton");
  if (!button) button = shownButton(*window, "RestartButton");
  if (!button) return true;
  pressAt(centreOf(ui::screenRect(*button)));
  lastButtonPress_ = now;
  return true;
}

bool Autoplayer::cameraSteady(const Camera& eye) {
  const Vector3 position = eye.transform().position();
  const Quaternion rotation = eye.transform().rotation();
  const bool steady = position == cameraPosition_ && rotation == cameraRotation_;
  cameraPosition_ = position;
  cameraRotation_ = rotation;
  return steady;
}

void Autoplayer::forgetSpentClaims(double now) {
  std::erase_if(claims_, [now](const Claim& claim) { return claim.until < now || !claim.zombie; });
}

// A press that the supply did not answer launched nothing (the interval had not passed, or the
// level had just ended): what it claimed is free again.
void Autoplayer::confirmLaunch(int supply) {
  if (framesToConfirm_ == 0) return;
  if (supply < supplyBeforePress_) {
    framesToConfirm_ = 0;
    ++launches_;
    return;
  }
  if (--framesToConfirm_ > 0) return;
  for (const Claim& kill : unconfirmed_)
    std::erase_if(claims_,
                  [&](const Claim& claim) { return claim.zombie == kill.zombie && claim.until == kill.until; });
  lastLaunch_ = -1e9;
}

bool Autoplayer::readyToFire(double now, float delta) const {
  if (framesToConfirm_ > 0 || now - sceneStart_ < lookBeforeShooting) return false;
  // The press lands on the next frame; the launcher compares in float seconds.
  return now + delta >= lastLaunch_ + fireInterval() + 0.002;
}

AimContext Autoplayer::aimContext(const Camera& eye, double now, float delta, int supply) const {
  AimContext context;
  context.eye = &eye;
  context.sight = &sight_;
  context.models = missileModels();
  context.rules.killRadius = 2.9f + 0.03f * wholeUpgradeLevel();
  context.claims = claims_;
  // The press lands next frame; the missile starts on the physics steps after that.
  context.latency = delta + 0.01f;
  context.now = now;
  const int losingCrates =
      static_cast<int>(std::ceil(cratesTheBinsMayTake * static_cast<float>(std::max(sight_.cratesAtStart(), 0))));
  context.spareCrates = std::max(0, losingCrates - 2 - sight_.cratesInBins());
  context.crateShots = supply > zombiesLeft();
  context.screenWidth = Screen::width();
  context.screenHeight = Screen::height();
  const auto width = static_cast<float>(context.screenWidth), height = static_cast<float>(context.screenHeight);
  context.pressable = [width, height](Vector2 pixel) {
    return pixel.x >= edge && pixel.y >= edge && pixel.x <= width - edge && pixel.y <= height - edge &&
           !onControl(pixel);
  };
  return context;
}

void Autoplayer::play(Engine& engine) {
  Camera* eye = Camera::main();
  if (!eye) return;
  const double now = engine.clock().frameTime;
  const float delta = engine.clock().frameDeltaTime;
  sight_.look(*eye, now);
  forgetSpentClaims(now);
  const std::optional<int> supply = shownSupply(*flow::GameManager::ins);
  if (supply) confirmLaunch(*supply);
  // A shaking camera would throw the shot: a player waits for the view to settle.
  if (!cameraSteady(*eye) || !supply || *supply <= 0 || !readyToFire(now, delta)) return;
  const AimContext context = aimContext(*eye, now, delta, *supply);
  const auto shot = bestShot(context);
  const float waited = static_cast<float>(now - std::max(waitingSince_, sceneStart_ + lookBeforeShooting));
  const float worth = std::max(leastWorth, eagerWorth - worthLostPerSecond * std::max(waited, 0.0f));
  if (!shot || shot->value < worth) return;
  supplyBeforePress_ = *supply;
  fire(*shot, now, delta);
}

void Autoplayer::fire(const Shot& shot, double now, float delta) {
  pressAt(shot.pixel);
  lastLaunch_ = now + delta;
  waitingSince_ = now + delta;
  framesToConfirm_ = framesToSeeLaunch;
  unconfirmed_ = shot.kills;
  claims_.insert(claims_.end(), shot.kills.begin(), shot.kills.end());
}

}  // namespace bh::autoplay
