// Feeds arbitrary bytes to the scene and template reader: it must refuse or accept, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/ObjectReader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

// Each input gets its own engine, so nothing instantiated from one input is left for the next.
// LoadError is the one exception counted as a refusal; another type escapes to the fuzzer as a
// finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (bh::log::setConsoleEnabled(false), true);
  (void)quiet;
  // With exceptions turned off, bytes that are not JSON come back as a discarded value instead of
  // a throw, and the check below drops them.
  const nlohmann::json file =
      nlohmann::json::parse(std::string_view(reinterpret_cast<const char*>(data), size), nullptr, false);
  if (file.is_discarded()) return 0;
  bh::Engine engine;
  bh::Assets& assets = engine.addSystem(std::make_unique<bh::Assets>(BRIMHOLLOW_ASSET_DIR_FOR_FUZZ));
  try {
    const bh::Template accepted = bh::readTemplate(file, "fuzz.json", &assets);
    bh::instantiate(accepted);  // an accepted file must also instantiate
    engine.runFrame(1.0f / 60);
  } catch (const bh::LoadError&) {}
  // A separate try, so that a file refused as a template is still read as a scene.
  try {
    const bh::SceneDescription scene = bh::readScene(file, "fuzz.json", &assets);
    bh::instantiateScene(scene, engine.scene());
  } catch (const bh::LoadError&) {}
  return 0;
}
