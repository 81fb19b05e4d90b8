/*
 * Finds asset files by name and loads them as JSON, templates or scenes. The loaders get their
 * data from readJson(), which asks fileOf() for the path, and then store the asset's name in the
 * result. Problems with a name, a file or its syntax surface as LoadError.
 */
#include "platform/assets/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/assets/ObjectReader.h"
#include "platform/core/Engine.h"

#ifndef BRIMHOLLOW_ASSET_DIR
#define BRIMHOLLOW_ASSET_DIR "assets"
#endif

namespace bh {

#ifndef BRIMHOLLOW_GENERATED_ASSET_DIR
#define BRIMHOLLOW_GENERATED_ASSET_DIR "generated-assets"
#endif

Assets::Assets(std::filesystem::path root, std::filesystem::path generated)
    : root_(std::move(root)), generated_(std::move(generated)) {}

std::filesystem::path Assets::defaultGeneratedRoot() {
  // A variable that is set but empty counts as unset.
  if (const char* fromEnvironment = std::getenv("BRIMHOLLOW_GENERATED_ASSETS"); fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  return BRIMHOLLOW_GENERATED_ASSET_DIR;
}

Assets& Assets::current() {
  auto* assets = Engine::current().findSystem<Assets>();
  if (!assets) throw MissingObject("The engine has no asset folder");
  return *assets;
}

std::filesystem::path Assets::defaultRoot() {
  if (const char* fromEnvironment = std::getenv("BRIMHOLLOW_ASSETS"); fromEnvironment && *fromEnvironment)
    return fromEnvironment;
  return BRIMHOLLOW_ASSET_DIR;
}

std::filesystem::path Assets::fileOf(std::string_view name, std::string_view extension) const {
  // Names come from files and scripts; none may climb out of the folder or name an absolute path.
  const std::filesystem::path relative(name);
  bool safe = !name.empty() && relative.is_relative() && !relative.has_root_name();
  // Checked part by part, so a name such as "a..b" is still accepted while "a/../b" is not.
  for (auto& part : relative)
    if (part == ".." || part == ".") safe = false;
  if (!safe) throw LoadError("\"" + std::string(name) + "\" is not an asset name");
  // The extension is appended, not substituted, so a dot within the name survives: "boss.v2"
  // becomes "boss.v2.json".
  const std::string file = std::string(name) + std::string(extension);
  // The first folder that has the file wins: the root, then the fallbacks in order, then the
  // generated assets. A file in the root therefore hides one of the same name elsewhere.
  if (std::filesystem::exists(root_ / file)) return root_ / file;
  for (auto& folder : fallbacks_)
    if (std::filesystem::exists(folder / file)) return folder / file;
  if (!generated_.empty() && std::filesystem::exists(generated_ / file)) return generated_ / file;
  // Nothing was found, but a path is still returned; opening it fails in readJson(), which reports
  // the missing asset.
  return root_ / file;
}

nlohmann::json Assets::readJson(std::string_view name) const {
  const std::filesystem::path file = fileOf(name, ".json");
  const std::string label = std::string(name) + ".json";
  std::ifstream input(file, std::ios::binary);
  if (!input) throw LoadError(label + ": no such asset in " + root_.string());
  std::stringstream content;
  content << input.rdbuf();
  try {
    return nlohmann::json::parse(content.str());
  } catch (const nlohmann::json::parse_error& error) {
    // Rethrown as LoadError so that callers have one type to catch. An empty file ends up here as
    // well.
    throw LoadError(label + ": not valid JSON: " + error.what());
  }
}

std::shared_ptr<const Template> AssetKind<Template>::load(Assets& assets, std::string_view name) {
  auto loaded = std::make_shared<Template>(readTemplate(assets.readJson(name), std::string(name) + ".json", &assets));
  loaded->name = std::string(name);
  return loaded;
}

std::shared_ptr<const SceneDescription> AssetKind<SceneDescription>::load(Assets& assets, std::string_view name) {
  auto loaded =
      std::make_shared<SceneDescription>(readScene(assets.readJson(name), std::string(name) + ".json", &assets));
  loaded->name = std::string(name);
  return loaded;
}

}  // namespace bh
