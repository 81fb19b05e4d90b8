#include "app/EngineSetup.h"

#include <optional>

#include "app/BuildList.h"
#include "platform/ads/AdSystem.h"
#include "platform/ads/NetworkSettingsFile.h"
#include "platform/assets/Assets.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LocalClock.h"
#include "platform/device/Device.h"
#include "platform/device/RecordingDevice.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/EventSystem.h"

namespace bh::app {
namespace {

// Point sounds are heard from the main camera; without one they play as if at the listener.
std::optional<AudioSystem::Listener> mainCamera() {
  Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  return AudioSystem::Listener{camera->transform().position(), camera->transform().rotation()};
}

// An effect's own audio source sounds with its particles. The first play is the source's own
// play-on-awake, which waits for the first frame so that an effect silenced right after it is made
// stays quiet; every later replay of the particles replays the sound.
void replayEffectSound(ParticleSystem& particles) {
  if (!particles.started()) return;
  auto* source = particles.gameObject().getComponent<AudioSource>();
  if (source && source->isActiveAndEnabled() && source->clip) source->play();
}

}  // namespace

Backends scriptedBackends(ScriptedInput*& input) {
  auto scripted = std::make_unique<ScriptedInput>();
  input = scripted.get();
  Backends backends;
  backends.input = std::move(scripted);
  backends.audio = std::make_unique<RecordingAudio>();
  backends.device = std::make_unique<RecordingDevice>();
  return backends;
}

std::filesystem::path prepareProcess(const Options& options) {
  // A recorded run repeats from the clock reading it seeded from, so that reading is pinned too.
  if (options.seed) LocalClock::pin(*options.seed);
  else if (options.record) LocalClock::pin(LocalClock::ticks());
  const std::filesystem::path dataDir = PreferenceStore::dataDir(options.dataDir);
  Prefs::openIn(dataDir);
  return dataDir;
}

GameSystems addSystems(Engine& engine, Settings settings, Backends backends) {
  Assets& assets = engine.addSystem(std::make_unique<Assets>(std::move(settings.assets)));
  SceneManager& scenes = engine.addSystem(std::make_unique<SceneManager>(assets, std::move(settings.buildList)));
  InputSystem& input = engine.addSystem(std::make_unique<InputSystem>(std::move(backends.input)));
  // Network time and presses on an ad's overlay follow the input step; while the overlay covers the
  // screen, the game's input is empty, before the interface decides its clicks.
  auto& adSystem =
      engine.addSystem(std::make_unique<ads::AdSystem>(std::move(settings.adOptions), input, engine.mainThreadQueue()));
  input.setCapture([&adSystem] { return adSystem.overlayOpen(); });
  // Clicks on the interface are decided right after input is sampled.
  engine.addSystem(std::make_unique<ui::EventSystem>(input));
  AudioSystem& audio = engine.addSystem(std::make_unique<AudioSystem>(std::move(backends.audio)));
  // Render and audio never include each other; they meet here.
  audio.setListener(mainCamera);
  ParticleSystem::setPlayListener(replayEffectSound);
  engine.addSystem(std::make_unique<DeviceSystem>(std::move(backends.device)));
  // Agents move before the physics step, so colliders that follow them are where they are.
  engine.addSystem(std::make_unique<NavigationSystem>()).setCacheFolder(std::move(settings.navMeshCache));
  engine.addSystem(std::make_unique<PhysicsSystem>());
  // The cameras draw first; the GUI passes and the canvas go on top of them.
  if (backends.renderer) engine.addSystem(std::move(backends.renderer));
  auto& gui = engine.addSystem(std::make_unique<gui::GuiSystem>(input, backends.hasGlContext));
  // Ads lie over everything the game draws.
  gui.addTopPainter([&adSystem] { adSystem.paint(); });
  return {assets, scenes};
}

Settings gameSettings(const Options& options, const std::filesystem::path& dataDir, AdPlay adPlay) {
  Settings settings;
  settings.assets = options.assets ? std::filesystem::path(*options.assets) : Assets::defaultRoot();
  settings.buildList = buildList(options.program);
  if (!dataDir.empty()) settings.navMeshCache = dataDir / "navmesh";
  if (!dataDir.empty()) settings.adOptions.settings = ads::readNetworkSettings(dataDir);
  const bool windowed = adPlay == AdPlay::Windowed;
  // A recorded run gets its answers between frames, so that they land in the same frames when replayed;
  // the window's ads still wait for their close button, which is input like any other press.
  const bool concurrent = windowed && !options.record;
  settings.adOptions.delivery = concurrent ? ads::DeliveryMode::Concurrent : ads::DeliveryMode::BetweenFrames;
  settings.adOptions.adsCloseThemselves = !windowed;
  return settings;
}

GameSystems addGameSystems(Engine& engine, const Options& options, const std::filesystem::path& dataDir,
                           Backends backends, AdPlay adPlay) {
  return addSystems(engine, gameSettings(options, dataDir, adPlay), std::move(backends));
}

}  // namespace bh::app
