/*
 * Loads scenes by name or by their place in the build list. A request only sets the pending index,
 * so the last valid one in a frame wins, and endOfFrame hands it to loadNow. The description is
 * loaded in full before the engine's scene is replaced, so a LoadError leaves the current scene in
 * place.
 */
#include "platform/assets/SceneManager.h"

#include "platform/assets/Assets.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bh {

SceneManager::SceneManager(Assets& assets, std::vector<std::string> buildList)
    : assets_(assets), buildList_(std::move(buildList)) {}

SceneManager& SceneManager::current() {
  auto* manager = Engine::current().findSystem<SceneManager>();
  if (!manager) throw MissingObject("The engine has no scene list");
  return *manager;
}

int SceneManager::buildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return static_cast<int>(i);
  return -1;
}

std::optional<int> SceneManager::resolve(std::string_view name) const {
  const int index = buildIndexOf(name);
  if (index < 0) {
    log::error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the build list");
    return std::nullopt;
  }
  return index;
}

void SceneManager::requestLoad(std::string_view name) {
  if (auto index = resolve(name)) pending_ = index;
}

void SceneManager::requestLoad(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    log::error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: the build list has " +
               std::to_string(buildList_.size()) + " scenes");
    return;
  }
  pending_ = buildIndex;
}

Scene& SceneManager::activeScene() const { return Engine::current().scene(); }

bool SceneManager::loadNow(std::string_view name) {
  auto index = resolve(name);
  // An unknown name gives false, and resolve has already logged it.
  return index && loadNow(*index);
}

bool SceneManager::loadNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    log::error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return false;
  }
  // Replacing the scene under a running frame would free the objects it is calling.
  if (Engine::current().inFrame()) {
    // The index has passed the range check, so the request is accepted. True means only that: a
    // file refused at the frame's end is logged, not returned.
    requestLoad(buildIndex);
    return true;
  }
  const std::string& name = buildList_[static_cast<std::size_t>(buildIndex)];
  std::shared_ptr<const SceneDescription> description;
  try {
    description = assets_.load<SceneDescription>("scenes/" + name);
  } catch (const LoadError& error) {
    log::error(std::string("Scene '") + name + "' refused: " + error.what());
    return false;
  }
  Engine& engine = Engine::current();
  // The new scene goes in first, because the objects are then made in engine.scene(); the notice
  // comes last, once they exist.
  engine.replaceScene(std::make_unique<Scene>(name, buildIndex));
  instantiateScene(*description, engine.scene());
  engine.notifySceneLoaded();
  return true;
}

void SceneManager::endOfFrame(Engine&) {
  if (!pending_) return;
  const int index = *pending_;
  // Cleared before loading, so a request made during the load is kept and a refused scene is not
  // tried again.
  pending_.reset();
  loadNow(index);
}

}  // namespace bh

namespace bh {
void SceneManager::reloadCurrent() { requestLoad(activeScene().buildIndex()); }
}  // namespace bh
