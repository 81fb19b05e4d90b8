#include "TestWorld.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/device/RecordingDevice.h"
#include "platform/gui/GuiSystem.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/EventSystem.h"

namespace bh::test {

LogCapture::LogCapture() {
  log::setConsoleEnabled(false);
  id_ = log::addListener([this](log::Level level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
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
  assets_ = &engine_.addSystem(std::make_unique<Assets>(std::move(assets)));
  scenes_ = &engine_.addSystem(std::make_unique<SceneManager>(*assets_, std::move(buildList)));
  auto input = std::make_unique<ScriptedInput>();
  input_ = input.get();
  engine_.addSystem(std::make_unique<InputSystem>(std::move(input)));
  engine_.addSystem(std::make_unique<ui::EventSystem>());
  engine_.addSystem(std::make_unique<AudioSystem>(std::make_unique<RecordingAudio>()));
  engine_.addSystem(std::make_unique<DeviceSystem>(std::make_unique<RecordingDevice>()));
  engine_.addSystem(std::make_unique<NavigationSystem>());
  engine_.addSystem(std::make_unique<PhysicsSystem>());
  engine_.addSystem(std::make_unique<gui::GuiSystem>());
}

}  // namespace bh::test
