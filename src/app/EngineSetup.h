#pragma once
// The systems every way of running the game adds, in their frame order, with the backends that
// differ between the window, the headless host and a test world passed in, and every hook one
// system has into another. This is the one place where systems are connected.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/ads/AdSystem.h"

namespace bh {
class Assets;
class AudioBackend;
class DeviceBackend;
class Engine;
class InputSource;
class ScriptedInput;
class SceneManager;
class System;
}  // namespace bh

namespace bh::app {

struct Backends {
  std::unique_ptr<InputSource> input;
  std::unique_ptr<AudioBackend> audio;
  std::unique_ptr<DeviceBackend> device;
  std::unique_ptr<System> renderer;  // none headless
  bool hasGlContext = false;
};

// What else differs between the game and a test world.
struct Settings {
  std::filesystem::path assets;
  std::vector<std::string> buildList;
  std::filesystem::path navMeshCache;  // empty: baked navigation meshes stay in memory
  ads::AdSystemOptions adOptions;
};

// How ads meet the frame loop. The window plays them as a phone does: answers arrive while frames
// run, and a full-screen ad stays until its close button is pressed. Headless runs get their
// answers between frames and full-screen ads close themselves after their countdown, so a run
// repeats exactly and a script never waits on a button.
enum class AdPlay { Headless, Windowed };

struct GameSystems {
  Assets& assets;
  SceneManager& scenes;
};

// The backends of a scripted run: the script's input (handed back in `input`), sound and device
// recorded, no renderer.
Backends scriptedBackends(ScriptedInput*& input);

// Pins the clock for --seed (or at its reading now for --record) and opens the preference store in the data folder.
std::filesystem::path prepareProcess(const Options& options);

GameSystems addSystems(Engine& engine, Settings settings, Backends backends);

// The game's settings: its build list, --assets, the mesh cache and the ad network's settings file
// in `dataDir` (none when empty: default ad settings).
Settings gameSettings(const Options& options, const std::filesystem::path& dataDir, AdPlay adPlay);
GameSystems addGameSystems(Engine& engine, const Options& options, const std::filesystem::path& dataDir,
                           Backends backends, AdPlay adPlay = AdPlay::Headless);

}  // namespace bh::app
