#pragma once
// The systems every way of running the game adds, in their frame order, with the backends that
// differ between the window and the headless host passed in.
#include <filesystem>
#include <memory>

#include "app/CommandLine.h"

namespace bh {
class Assets;
class AudioBackend;
class DeviceBackend;
class Engine;
class InputSource;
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

struct GameSystems {
  Assets& assets;
  SceneManager& scenes;
};

// Pins the clock for --seed and opens the preference store in the data folder.
std::filesystem::path prepareProcess(const Options& options);

// An empty `dataDir` keeps baked navigation meshes in memory only.
GameSystems addGameSystems(Engine& engine, const Options& options, const std::filesystem::path& dataDir,
                           Backends backends);

}  // namespace bh::app
