/*
 * Runs the game without a window, either paced in real time or driven by a script from a file or
 * standard input. runHeadless passes a replay request to runReplay; otherwise runEngine sets up
 * the process, the engine and the autoplayer, loads the first scene, drives the frames and
 * finishes any recording last. An exception that escapes runEngine is logged and becomes
 * exitCannotRun.
 */
#include "app/Headless.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "app/BuildList.h"
#include "app/EngineSetup.h"
#include "app/GameCommands.h"
#include "app/Recorder.h"
#include "app/Replay.h"
#include "app/ScriptFile.h"
#include "autoplay/Autoplayer.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/host/ScriptRunner.h"
#include "platform/input/ScriptedInput.h"

namespace bh::app {
namespace {

// A signal handler may portably do little more than write a volatile sig_atomic_t, so it only sets
// this flag and the loop looks at it before each frame.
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
    // Stepping the deadline by a fixed amount, not from the current time, keeps sleep errors from
    // adding up; after a slow frame the sleeps return at once until the loop catches up.
    next += frame;
    std::this_thread::sleep_until(next);
  }
}

int runEngine(const Options& options) {
  std::unique_ptr<std::istream> scriptFile;
  // A script named "-" leaves scriptFile null, which later selects std::cin.
  if (options.script && *options.script != "-") {
    scriptFile = openScript(*options.script);
    if (!scriptFile) return exitBadUsage;
  }
  const std::filesystem::path dataDir = prepareProcess(options);
  Engine engine;
  ScriptedInput* scripted = nullptr;
  Backends backends = scriptedBackends(scripted);
  std::unique_ptr<Recorder> recorder;
  SceneManager& scenes =
      addGameSystemsRecorded(engine, options, dataDir, std::move(backends), AdPlay::Headless, recorder);
  // Headless, the autoplayer presses through the same scripted input a script's taps go through.
  auto& bot = engine.addSystem(std::make_unique<autoplay::Autoplayer>(*scripted));
  bot.setEnabled(options.bot);
  if (!loadFirstScene(scenes, options, recorder.get())) return exitCannotRun;  // the scene manager said why

  int exitCode = 0;
  if (!options.script) {
    log::info("Running headless: no window and no sound; press Ctrl+C to stop");
    runRealTime(engine, options);
  } else {
    ScriptRunner runner(engine, scenes, *scripted, std::cout);
    runner.setInputOnly(recorder != nullptr);
    addGameCommands(runner, bot);
    exitCode = runner.run(scriptFile ? *scriptFile : std::cin);
  }
  // A failed recording replaces only a zero exit code, so a script's own failure code is kept.
  if (recorder && !recorder->finish(engine) && exitCode == 0) exitCode = exitCannotRun;
  return exitCode;
}

}  // namespace

int runHeadless(const Options& options) {
  const LogToStdout printing;
  if (options.replay) return runReplay(*options.replay, options);
  int exitCode = exitCannotRun;
  try {
    exitCode = runEngine(options);
  } catch (const std::exception& failure) {
    log::error(std::string("Stopped by an unexpected failure: ") + failure.what());
  } catch (...) {
    log::error("Stopped by an unexpected failure that is not a std::exception");
  }
  return exitCode;
}

}  // namespace bh::app
