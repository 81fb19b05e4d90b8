#include "TestWorld.h"

#include "app/EngineSetup.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/device/RecordingDevice.h"

namespace bh::test {

LogCapture::LogCapture() {
  log::setConsoleEnabled(false);
  id_ = log::addListener([this](log::Level level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { log::removeListener(id_); }

std::vector<std::string> LogCapture::errors() const {
  std::vector<std::string> found;
  for (auto& line : lines_)
    if (line.level == log::Level::Error) found.push_back(line.text);
  return found;
}

std::vector<std::string> LogCapture::texts() const {
  std::vector<std::string> found;
  for (auto& line : lines_) found.push_back(line.text);
  return found;
}

bool LogCapture::contains(const std::string& fragment) const {
  for (auto& line : lines_)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

TestWorld::TestWorld(std::vector<std::string> buildList, std::filesystem::path assets) {
  auto input = std::make_unique<ScriptedInput>();
  input_ = input.get();
  app::Backends backends;
  backends.input = std::move(input);
  backends.audio = std::make_unique<RecordingAudio>();
  backends.device = std::make_unique<RecordingDevice>();
  app::Settings settings;
  settings.assets = std::move(assets);
  settings.buildList = std::move(buildList);
  const app::GameSystems systems = app::addSystems(engine_, std::move(settings), std::move(backends));
  assets_ = &systems.assets;
  scenes_ = &systems.scenes;
}

}  // namespace bh::test
