/*
 * Gives the level benchmarks a private preference store, a chosen level, taps at zombies and a
 * tally of logged errors. The level goes into whichever store is open, so the data folder has to
 * be set up before it is chosen. Taps and the missile check look at the live scene, so they report
 * false until one is loaded.
 */
#include "LevelPlay.h"

#include <unistd.h>

#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "flow/ProgressKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "play/Game.h"
#include "play/Level.h"
#include "zombies/ZombieAI.h"

namespace bh::bench {

BenchDataFolder::BenchDataFolder(const std::string& name)
    : path_(std::filesystem::temp_directory_path() / ("brimhollow-bench-" + name + "-" + std::to_string(::getpid()))) {
  // Leftovers have to go before the store opens here, or a run could start from old saves.
  std::filesystem::remove_all(path_);
  Prefs::openIn(path_);
}

BenchDataFolder::~BenchDataFolder() {
  Prefs::install(PreferenceStore::inMemory());
  // With an error code a failed removal is ignored; an exception leaving a destructor would end
  // the program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void chooseLevel(std::int32_t level) {
  Prefs::setInt(flow::keys::currentLevel, level);
  Prefs::save();
}

bool pressAtLiveZombie(ScriptedInput& input) {
  const Camera* camera = Camera::main();
  if (!camera) return false;
  for (const zombies::ZombieAI* zombie : findObjectsOfType<zombies::ZombieAI>()) {
    if (zombie->isDead) continue;
    const Vector3 pixel = camera->worldToScreenPoint(zombie->transform().position());
    // A point behind the camera can still project to x and y inside the screen, hence the depth
    // test. At width 540, x = 539.5 passes and 540 does not.
    const bool onScreen = pixel.z > 0 && pixel.x >= 0 && pixel.y >= 0 &&
                          pixel.x < static_cast<float>(Screen::width()) &&
                          pixel.y < static_cast<float>(Screen::height());
    if (!onScreen) continue;
    input.tap({pixel.x, pixel.y});
    return true;
  }
  return false;
}

bool missilesRemain() {
  const flow::GameManager* manager = flow::GameManager::ins.get();
  const play::Game* game = play::Game::ins.get();
  if (!manager || !game || manager->gameState != flow::GameState::Running) return false;
  const play::Level* level = game->level.get();
  return level && level->missileCount > 0;
}

ErrorCount::ErrorCount() {
  log::setConsoleEnabled(false);
  id_ = log::addListener([this](log::Level level, std::string_view text) {
    if (level != log::Level::Error) return;
    // The old count is tested, so only the first error's text is copied.
    if (count_++ == 0) first_ = std::string(text);
  });
}

bool ErrorCount::skip(benchmark::State& state, const std::string& who) const {
  if (count_ == 0) return false;
  state.SkipWithError((who + " logged an error: " + first_).c_str());
  return true;
}

ErrorCount::~ErrorCount() {
  log::removeListener(id_);
  log::setConsoleEnabled(true);
}

}  // namespace bh::bench
