// Reading and instantiating a template as deep as files may nest, every name 64 KiB long, with a
// reference to the deepest object. Object paths are a tree of names, so the cost grows with the
// file's size; concatenated paths grew with depth squared times the name length.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/ObjectReader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bh {
namespace {

// A chain of `depth` objects named `name`; the root's button has a bound call whose target is the
// deepest object, a path the reader checks and the builder resolves.
nlohmann::json deepTemplate(int depth, const std::string& name) {
  std::string path = name;
  for (int i = 1; i < depth; ++i) path += "/" + name;
  nlohmann::json root = {{"name", name}};
  nlohmann::json* at = &root;
  for (int i = 1; i < depth; ++i) {
    (*at)["children"] = nlohmann::json::array({{{"name", name}}});
    at = &(*at)["children"][0];
  }
  root["components"] = nlohmann::json::array(
      {{{"type", "Button"},
        {"fields",
         {{"onClickCalls",
           nlohmann::json::array({{{"object", path}, {"component", "Button"}, {"method", "click"}}})}}}}});
  return root;
}

void BM_DeepTemplate_ReadAndInstantiate(benchmark::State& state) {
  log::setConsoleEnabled(false);
  Engine engine;
  auto& assets = engine.addSystem(std::make_unique<Assets>(Assets::defaultRoot()));
  const int depth = static_cast<int>(state.range(0));
  const nlohmann::json file = deepTemplate(depth, std::string(64 * 1024, 'n'));
  for (auto _ : state) {
    const Template read = readTemplate(file, "deep.json", &assets);
    GameObject& made = instantiate(read);
    benchmark::DoNotOptimize(&made);
    engine.destroy(made);
    engine.runFrame(1.0f / 60);
  }
  state.counters["depth"] = depth;
}
BENCHMARK(BM_DeepTemplate_ReadAndInstantiate)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bh
