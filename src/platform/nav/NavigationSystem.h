#pragma once
// Navigation in the frame: steps the loaded scene's agents in every fixed step and keeps the cache
// of baked meshes for the whole run. The app adds it before the physics system, so colliders that
// follow agents see where they went in the same step.
#include <filesystem>

#include "platform/core/System.h"
#include "platform/nav/NavMeshCache.h"

namespace bh {

class NavigationSystem final : public System {
public:
  // The engine's navigation, or null when the app did not add it.
  static NavigationSystem* find();

  NavMeshCache& cache() { return cache_; }
  // Where baked meshes are kept between runs (the app's data folder); empty keeps them in memory.
  void setCacheFolder(std::filesystem::path folder) { cache_.setFolder(std::move(folder)); }

  void fixedStep(Engine& engine) override;

private:
  NavMeshCache cache_;
};

}  // namespace bh
