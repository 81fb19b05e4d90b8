#pragma once
// The scenes of the build, in build-index order; the first is the one the game starts with.
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace bh::app {

inline std::vector<std::string> buildList() { return {"Startup", "Game", "Demo"}; }

// The scene a run starts with: the start-up screen, or the engine's demo with --demo.
inline std::string firstScene(const Options& options) { return options.demo ? "Demo" : buildList().front(); }

}  // namespace bh::app
