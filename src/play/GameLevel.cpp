// Game's choice of the level template from the saved progress, random replay past the last
// template, and the loaded level's answers to the launchers.
#include <algorithm>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "flow/ProgressKeys.h"
#include "flow/ScreenObjects.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/Skybox.h"
#include "platform/ui/Text.h"
#include "play/Game.h"
#include "play/Level.h"
#include "play/LevelCheck.h"
#include "zombies/ZombieAI.h"

namespace bh::play {

using flow::componentAt;

namespace {

void saveInt(const char* key, std::int32_t value) {
  Prefs::setInt(key, value);
  Prefs::save();
}

}  // namespace

void Game::loadLevelPrefab() {
  const std::int32_t templates = static_cast<std::int32_t>(levelPrefabs.size());
  if (templates == 0) return;
  flow::GameManager& manager = *flow::GameManager::ins;
  std::int32_t playing = manager.currentLevel;
  log::info("current level: " + std::to_string(playing));
  // A stored level below 1 would index before the first template.
  if (playing < 1) {
    playing = 1;
    manager.setCurrentLevel(1);
  }
  if (playing > templates) {
    playing = templates;
    manager.setCurrentLevel(templates);
  } else {
    saveInt(flow::keys::playRandomLevel, 0);
    saveInt(flow::keys::lastRandomLevel, 0);
  }
  const std::int32_t replay = Prefs::getInt(flow::keys::playRandomLevel, 0);
  levelToLoad = playing;
  if (replay >= 1) {
    levelToLoad = std::min(replay, templates);
    componentAt<ui::Text>(manager.canvas.require(), "LevelImage/LevelText").text = std::to_string(playing) + "+";
  }
  log::info("Playing level: " + std::to_string(levelToLoad));
  manager.loadedLevel = levelToLoad;
  makeLevel(levelPrefabs[levelToLoad - 1]);
}

// A template that cannot be played is refused whole: the level stays empty, as with no templates.
void Game::makeLevel(const Asset<Template>& prefab) {
  const Template& source = *prefab;
  if (std::string problem = levelTemplateProblem(source); !problem.empty()) {
    log::error(problem);
    return;
  }
  GameObject& made = instantiate(source);
  level = made.getComponent<Level>();
  showSky();
  showMissileCount();
  destroyedTargets = 0;
  // The zombies in the scene now are the level's targets; each is started once the level is whole.
  const std::vector<zombies::ZombieAI*> found = findObjectsOfType<zombies::ZombieAI>();
  totalTargetCount = static_cast<std::int32_t>(found.size());
  for (zombies::ZombieAI* zombie : found) zombie->OnGameStarted();
}

// The main camera's own skybox wins over the scene's setting, so the level's sky goes there.
void Game::showSky() {
  if (!level->skyMaterial) return;
  Camera* camera = Camera::main();
  if (!camera) return;
  if (auto* sky = camera->getComponent<Skybox>()) sky->material = level->skyMaterial;
}

// Steps of two from the last pick while they stay below the last template, else a fresh start in
// [randomLevelStart, N / 2). With fewer than 8 templates that range is empty: the start itself,
// held to the last template.
void Game::initRandomLevel() {
  const std::int32_t templates = static_cast<std::int32_t>(levelPrefabs.size());
  std::int32_t next = Prefs::getInt(flow::keys::lastRandomLevel, 0);
  if (next >= 1) next += 2;
  if (next <= 0 || next > templates - 1) {
    const std::int32_t end = templates / 2;
    next = end > randomLevelStart ? Random::range(randomLevelStart, end) : std::min(randomLevelStart, templates);
  }
  saveInt(flow::keys::lastRandomLevel, next);
  saveInt(flow::keys::playRandomLevel, next);
}

std::int32_t Game::getLevelDifficulty() const { return level->levelDifficulty; }

const Asset<Template>& Game::getRandomMissile() {
  return level->getRandomMissile(static_cast<std::int32_t>(upgradeLevel));
}

const Asset<Material>& Game::getRandomMissileMateriak() { return level->getRandomMissileMaterial(); }

}  // namespace bh::play
