#include "app/Windowed.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <thread>

#include "app/BuildList.h"
#include "app/EngineSetup.h"
#include "app/EventHandlers.h"
#include "app/GameCommands.h"
#include "app/Recorder.h"
#include "app/ScriptFile.h"
#include "app/Window.h"
#include "autoplay/Autoplayer.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/audio/SdlMixerAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/DesktopDevice.h"
#include "platform/host/ScriptRunner.h"
#include "platform/input/MergedInput.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInput.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureAsset.h"

namespace bh::app {
namespace {

struct WindowSize {
  int width, height;
};
// Portrait, as on a phone. The block-melt title and the effects viewer lay their controls out in
// pixels for a landscape screen (the level grid is 768 wide, the viewer's buttons 600), so those
// programs open in landscape.
WindowSize windowSize(const Options& options) {
  return options.program == Program::Missiles ? WindowSize{540, 960} : WindowSize{960, 540};
}
// Screenshots step the clock by fixed frames, so --at names the same moment however slow drawing is.
constexpr float screenshotFrameTime = 1.0f / 60.0f;
// Without vertical sync the loop would spin as fast as it can; it waits for this instead.
constexpr std::chrono::microseconds pacedFrame(16667);
const auto recordedFrame =
    std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / 60.0));

bool writeScreenshot(const std::string& file) {
  const auto pixels = RenderSystem::readScreen(Screen::width(), Screen::height());
  if (!writePng(file, Screen::width(), Screen::height(), pixels)) {
    log::error("Cannot write the screenshot " + file);
    return false;
  }
  log::info("Screenshot written to " + file);
  return true;
}

class FrameLoop {
public:
  FrameLoop(const Options& options, Window& window, Engine& engine)
      : options_(options), window_(window), engine_(engine) {}

  void subscribe(EventHandlers& handlers) {
    handlers.subscribe([this](const SDL_Event& event) {
      if (event.type == SDL_QUIT) running_ = false;
      if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
        window_.toggleFullscreen();
    });
  }

  int run(const EventHandlers& handlers) {
    auto last = std::chrono::steady_clock::now();
    auto due = last;
    while (running_ && !engine_.quitRequested()) {
      handlers.pollAll();
      followDrawableSize();
      const auto now = std::chrono::steady_clock::now();
      const float elapsed = std::chrono::duration<float>(now - last).count();
      last = now;
      // A recorded run's frames all take 1/60 s, as a replay's do, paced to the wall clock; a slow frame
      // slows the game down rather than making the next one longer.
      if (options_.record) {
        std::this_thread::sleep_until(due);
        due = std::max(std::chrono::steady_clock::now(), due + recordedFrame);
      }
      const bool fixed = options_.screenshot || options_.record;
      engine_.runFrame(fixed ? screenshotFrameTime : elapsed);
      if (options_.screenshot && engine_.clock().frameTime + 1e-6 >= options_.at.value_or(0))
        return writeScreenshot(*options_.screenshot) ? 0 : 1;
      // Presenting belongs to the loop, after every system (the GUI too) has drawn.
      window_.swap();
      if (!window_.vsync() && !options_.screenshot) std::this_thread::sleep_until(now + pacedFrame);
    }
    return 0;
  }

private:
  void followDrawableSize() {
    int width = 0, height = 0;
    window_.drawableSize(width, height);
    if (width != Screen::width() || height != Screen::height()) Screen::setSize(width, height);
  }

  const Options& options_;
  Window& window_;
  Engine& engine_;
  bool running_ = true;
};

// The window server resizes the window when it gets to it; the next frame must draw at the new size.
void resizeWindow(Window& window, int width, int height) {
  SDL_SetWindowSize(window.handle(), width, height);
  int drawableWidth = 0, drawableHeight = 0;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  do {
    SDL_PumpEvents();
    window.drawableSize(drawableWidth, drawableHeight);
    if (drawableWidth == width && drawableHeight == height) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < giveUp);
  if (drawableWidth != width || drawableHeight != height)
    log::warning("The window is " + std::to_string(drawableWidth) + " x " + std::to_string(drawableHeight) +
                 " pixels, not the size asked for");
  Screen::setSize(drawableWidth, drawableHeight);
  // The GL driver takes the new size of its buffers at a swap.
  window.swap();
}

// A script in a window: scripted input and the headless ads (answers between frames, ads closing by
// themselves), so the run repeats; the window is there to be looked at and photographed.
int runScript(const Options& options, std::istream& script, Window& window, const std::filesystem::path& dataDir) {
  Engine engine;
  ScriptedInput* scripted = nullptr;
  Backends backends = scriptedBackends(scripted);
  backends.renderer = std::make_unique<RenderSystem>();
  backends.hasGlContext = true;
  std::unique_ptr<Recorder> recorder;
  SceneManager& scenes =
      addGameSystemsRecorded(engine, options, dataDir, std::move(backends), AdPlay::Headless, recorder);
  auto& bot = engine.addSystem(std::make_unique<autoplay::Autoplayer>(*scripted));
  bot.setEnabled(options.bot);
  if (!loadFirstScene(scenes, options, recorder.get())) return exitCannotRun;
  ScriptRunner runner(engine, scenes, *scripted, std::cout);
  addGameCommands(runner, bot);
  runner.setDisplay({[&window](int width, int height) { resizeWindow(window, width, height); }, writeScreenshot});
  runner.setInputOnly(recorder != nullptr);
  int exitCode = runner.run(script);
  if (recorder && !recorder->finish(engine) && exitCode == 0) exitCode = exitCannotRun;
  return exitCode;
}

int runScriptWindowed(const Options& options) {
  const LogToStdout printing;
  std::unique_ptr<std::istream> file;
  if (*options.script != "-") {
    file = openScript(*options.script);
    if (!file) return exitBadUsage;
  }
  const std::filesystem::path dataDir = prepareProcess(options);
  try {
    const WindowSize size = windowSize(options);
    Window window("Brimhollow", size.width, size.height, false);
    int width = 0, height = 0;
    window.drawableSize(width, height);
    Screen::setSize(width, height);
    return runScript(options, file ? *file : std::cin, window, dataDir);
  } catch (const std::exception& failure) {
    log::error(std::string("Stopped by an unexpected failure: ") + failure.what());
    return exitCannotRun;
  }
}

}  // namespace

int runWindowed(const Options& options) {
  if (options.script) return runScriptWindowed(options);
  const std::filesystem::path dataDir = prepareProcess(options);
  try {
    const WindowSize size = windowSize(options);
    Window window("Brimhollow", size.width, size.height, !options.screenshot);
    int width = 0, height = 0;
    window.drawableSize(width, height);
    Screen::setSize(width, height);

    Engine engine;
    EventHandlers handlers;
    auto input = std::make_unique<SdlInputSource>(window.handle());
    SdlInputSource& sdlInput = *input;
    handlers.subscribe([&sdlInput](const SDL_Event& event) { sdlInput.handle(event); });
    // The autoplayer's presses are laid over the device's, so they reach the game as a finger's do.
    auto merged = std::make_unique<MergedInput>(std::move(input));
    ScriptedInput& botPresses = merged->presses();
    Backends backends;
    backends.input = std::move(merged);
    backends.audio = openSdlMixerAudio();
    if (!backends.audio) backends.audio = std::make_unique<RecordingAudio>();  // no sound device: play silent
    backends.device = std::make_unique<DesktopDevice>();
    backends.renderer = std::make_unique<RenderSystem>();
    backends.hasGlContext = true;
    std::unique_ptr<Recorder> recorder;
    SceneManager& scenes =
        addGameSystemsRecorded(engine, options, dataDir, std::move(backends), AdPlay::Windowed, recorder);
    engine.addSystem(std::make_unique<autoplay::Autoplayer>(botPresses)).setEnabled(options.bot);
    if (!loadFirstScene(scenes, options, recorder.get())) return 1;

    FrameLoop loop(options, window, engine);
    loop.subscribe(handlers);
    const int exitCode = loop.run(handlers);
    if (recorder && !recorder->finish(engine)) return 1;
    return exitCode;
  } catch (const std::exception& failure) {
    log::error(failure.what());
    return 1;
  }
}

}  // namespace bh::app
