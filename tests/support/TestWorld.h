#pragma once
// A headless engine for component tests: fixed frame time, scripted input, captured log lines.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ads/AdSystem.h"
#include "platform/assets/Assets.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/ScriptedInput.h"

namespace bh::test {

// Collects every log line while it lives. Lines may arrive from other threads (the ad network's
// worker), so every reader gets a copy.
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  struct Line {
    log::Level level;
    std::string text;
  };
  std::vector<Line> lines() const;
  std::vector<std::string> errors() const;
  std::vector<std::string> texts() const;
  bool contains(const std::string& fragment) const;
  void clear();

private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  int id_;
};

class TestWorld {
public:
  // `buildList` names scenes under the asset folder `assets` (the game's own by default).
  // The app's own systems and hooks (app::addSystems), with the headless backends and no renderer.
  explicit TestWorld(std::vector<std::string> buildList = {}, std::filesystem::path assets = Assets::defaultRoot(),
                     ads::AdSystemOptions adOptions = testAdOptions());
  // Ads for tests: no latency, answers between frames, full-screen ads close after their countdown.
  static ads::AdSystemOptions testAdOptions();

  Engine& engine() { return engine_; }
  Assets& assets() { return *assets_; }
  SceneManager& scenes() { return *scenes_; }
  ScriptedInput& input() { return *input_; }
  LogCapture& log() { return log_; }
  ads::AdSystem& ads() { return *engine_.findSystem<ads::AdSystem>(); }
  ads::SimulatedNetwork& network() { return ads().network(); }

  void frame(float deltaTime = 1.0f / 60.0f) { engine_.runFrame(deltaTime); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }

private:
  LogCapture log_;
  Engine engine_;
  Assets* assets_;
  SceneManager* scenes_;
  ScriptedInput* input_;
};

}  // namespace bh::test
