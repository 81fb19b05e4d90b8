#include "app/EngineSetup.h"

#include "app/BuildList.h"
#include "platform/assets/Assets.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/LocalClock.h"
#include "platform/device/Device.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/EventSystem.h"

namespace bh::app {

std::filesystem::path prepareProcess(const Options& options) {
  if (options.seed) LocalClock::pin(*options.seed);
  const std::filesystem::path dataDir = PreferenceStore::dataDir(options.dataDir);
  // The store holds its folder's lock: an earlier store goes first, or this process would lock itself out.
  Prefs::install(PreferenceStore::inMemory());
  Prefs::install(PreferenceStore::open(dataDir));
  return dataDir;
}

GameSystems addGameSystems(Engine& engine, const Options& options, const std::filesystem::path& dataDir,
                           Backends backends) {
  Assets& assets = engine.addSystem(
      std::make_unique<Assets>(options.assets ? std::filesystem::path(*options.assets) : Assets::defaultRoot()));
  SceneManager& scenes = engine.addSystem(std::make_unique<SceneManager>(assets, buildList()));
  engine.addSystem(std::make_unique<InputSystem>(std::move(backends.input)));
  // Clicks on the interface are decided right after input is sampled.
  engine.addSystem(std::make_unique<ui::EventSystem>());
  engine.addSystem(std::make_unique<AudioSystem>(std::move(backends.audio)));
  engine.addSystem(std::make_unique<DeviceSystem>(std::move(backends.device)));
  // Agents move before the physics step, so colliders that follow them are where they are.
  engine.addSystem(std::make_unique<NavigationSystem>())
      .setCacheFolder(dataDir.empty() ? std::filesystem::path() : dataDir / "navmesh");
  engine.addSystem(std::make_unique<PhysicsSystem>());
  // The cameras draw first; the GUI passes and the canvas go on top of them.
  if (backends.renderer) engine.addSystem(std::move(backends.renderer));
  engine.addSystem(std::make_unique<gui::GuiSystem>(backends.hasGlContext));
  return {assets, scenes};
}

}  // namespace bh::app
