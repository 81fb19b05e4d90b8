#include "app/Headless.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/BuildList.h"
#include "platform/assets/Assets.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/host/ScriptRunner.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PreferenceStore.h"

namespace bh::app {
namespace {

volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int) { interrupted = 1; }

void runRealTime(Engine& engine, const Options& options) {
  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);
  auto next = std::chrono::steady_clock::now();
  const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(ScriptRunner::frameTime));
  while (!interrupted && !engine.quitRequested() && (!options.seconds || engine.clock().frameTime < *options.seconds)) {
    engine.runFrame(ScriptRunner::frameTime);
    next += frame;
    std::this_thread::sleep_until(next);
  }
}

}  // namespace

int runHeadless(const Options& options) {
  // Every engine line goes to stdout in order with the host's own output.
  log::setConsoleEnabled(false);
  const int listener = log::addListener([](log::Level level, std::string_view text) {
    std::cout << '[' << log::levelName(level) << "] " << text << '\n' << std::flush;
  });

  if (options.seed) LocalClock::pin(*options.seed);
  Prefs::install(PreferenceStore::open(PreferenceStore::dataDir(options.dataDir)));

  int exitCode = 0;
  {
    Engine engine;
    Assets& assets = engine.addSystem(std::make_unique<Assets>(options.assets ? std::filesystem::path(*options.assets) : Assets::defaultRoot()));
    SceneManager& scenes = engine.addSystem(std::make_unique<SceneManager>(assets, buildList()));
    auto input = std::make_unique<ScriptedInput>();
    ScriptedInput& scripted = *input;
    engine.addSystem(std::make_unique<InputSystem>(std::move(input)));
    engine.addSystem(std::make_unique<PhysicsSystem>());
    scenes.loadNow(0);

    if (options.script) {
      ScriptRunner runner(engine, scenes, scripted, std::cout);
      if (*options.script == "-") {
        exitCode = runner.run(std::cin);
      } else {
        std::ifstream file(*options.script);
        if (!file) {
          log::error("Cannot open the script " + *options.script);
          exitCode = 2;
        } else {
          exitCode = runner.run(file);
        }
      }
    } else {
      log::info("Running headless: no window and no sound; press Ctrl+C to stop");
      runRealTime(engine, options);
    }
  }
  log::removeListener(listener);
  return exitCode;
}

}  // namespace bh::app
