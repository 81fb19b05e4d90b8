// Feeds arbitrary bytes to the automation host as a script against the host's test scene: every
// line must end in its output or an error line, never a crash, a leak or a hang.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "app/EngineSetup.h"
#include "platform/assets/SceneManager.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/RecordingDevice.h"
#include "platform/host/ScriptRunner.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// Few lines and frames an input, so that the fuzzer spends its time on many inputs, not long runs.
constexpr int maxLines = 256;
constexpr bh::ScriptRunner::Limits limits{8, 4096};

std::string_view firstLines(std::string_view text) {
  std::size_t end = 0;
  for (int line = 0; line < maxLines && end != std::string_view::npos; ++line) {
    end = text.find('\n', end);
    if (end != std::string_view::npos) ++end;
  }
  return end == std::string_view::npos ? text : text.substr(0, end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (bh::log::setConsoleEnabled(false), true);
  (void)quiet;
  bh::Prefs::install(bh::PreferenceStore::inMemory());
  bh::Screen::setSize(540, 960);
  bh::Engine engine;
  auto input = std::make_unique<bh::ScriptedInput>();
  bh::ScriptedInput& scripted = *input;
  bh::app::Backends backends;
  backends.input = std::move(input);
  backends.audio = std::make_unique<bh::RecordingAudio>();
  backends.device = std::make_unique<bh::RecordingDevice>();
  bh::app::Options options;
  options.assets = BRIMHOLLOW_HOST_FIXTURES_FOR_FUZZ;
  bh::SceneManager& scenes = bh::app::addGameSystems(engine, options, {}, std::move(backends)).scenes;
  if (!scenes.loadNow(0)) return 0;
  std::ostringstream output;
  bh::ScriptRunner runner(engine, scenes, scripted, output, limits);
  std::istringstream script{std::string(firstLines(std::string_view(reinterpret_cast<const char*>(data), size)))};
  runner.run(script);
  return 0;
}
