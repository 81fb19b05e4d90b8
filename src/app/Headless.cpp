#include "app/Headless.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/EngineSetup.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/RecordingDevice.h"
#include "platform/host/ScriptRunner.h"
#include "platform/input/ScriptedInput.h"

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

  const std::filesystem::path dataDir = prepareProcess(options);

  int exitCode = 0;
  {
    Engine engine;
    auto input = std::make_unique<ScriptedInput>();
    ScriptedInput& scripted = *input;
    Backends backends;
    backends.input = std::move(input);
    backends.audio = std::make_unique<RecordingAudio>();
    backends.device = std::make_unique<RecordingDevice>();
    SceneManager& scenes = addGameSystems(engine, options, dataDir, std::move(backends)).scenes;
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
