/*
 * Builds an engine with the app's own systems around scripted input and recording audio and device
 * backends, and captures the log for tests to query. The TestWorld constructor hands the backends
 * over to app::addSystems and keeps plain pointers for its accessors. Log lines arrive through a
 * listener that lives as long as its LogCapture, and one mutex guards the list between that
 * listener and the readers.
 */
#include "TestWorld.h"

#include "app/EngineSetup.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/device/RecordingDevice.h"

namespace bh::test {

LogCapture::LogCapture() {
  log::setConsoleEnabled(false);
  // The listener holds `this`, so it must be removed before the object goes. The text comes as a
  // view and is copied to outlast the call.
  id_ = log::addListener([this](log::Level level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
  });
}

std::vector<LogCapture::Line> LogCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

// Members are destroyed after this body, so the listener is gone before the mutex and the lines it
// uses.
LogCapture::~LogCapture() { log::removeListener(id_); }

std::vector<std::string> LogCapture::errors() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> found;
  for (auto& line : lines_)
    if (line.level == log::Level::Error) found.push_back(line.text);
  return found;
}

std::vector<std::string> LogCapture::texts() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> found;
  for (auto& line : lines_) found.push_back(line.text);
  return found;
}

bool LogCapture::contains(const std::string& fragment) const {
  std::lock_guard lock(mutex_);
  for (auto& line : lines_)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

ads::AdSystemOptions TestWorld::testAdOptions() {
  ads::AdSystemOptions options;
  options.settings.initLatencySeconds = 0;
  options.settings.loadLatencySeconds = 0;
  options.delivery = ads::DeliveryMode::BetweenFrames;
  options.adsCloseThemselves = true;
  return options;
}

// `log_` is declared before `engine_`, so it already captures while the engine is built and still
// does while the engine is destroyed.
TestWorld::TestWorld(std::vector<std::string> buildList, std::filesystem::path assets, ads::AdSystemOptions adOptions) {
  auto input = std::make_unique<ScriptedInput>();
  // Taken before the move below, which leaves `input` null; the object itself stays at the same
  // address.
  input_ = input.get();
  app::Backends backends;
  backends.input = std::move(input);
  backends.audio = std::make_unique<RecordingAudio>();
  backends.device = std::make_unique<RecordingDevice>();
  app::Settings settings;
  settings.assets = std::move(assets);
  settings.buildList = std::move(buildList);
  settings.adOptions = std::move(adOptions);
  const app::GameSystems systems = app::addSystems(engine_, std::move(settings), std::move(backends));
  assets_ = &systems.assets;
  scenes_ = &systems.scenes;
}

}  // namespace bh::test
