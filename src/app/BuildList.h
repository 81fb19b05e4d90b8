#pragma once
// The scenes of the build, in build-index order; the first is the one the game starts with.
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace bh::app {

// Each program of the build has its own list; its first scene is where it starts.
inline std::vector<std::string> buildList(Options::Program program) {
  switch (program) {
    case Options::Program::BlockMelt:
      return {"blockmelt/Title",  "blockmelt/Level1", "blockmelt/Level2", "blockmelt/Level3",
              "blockmelt/Level4", "blockmelt/Level5", "blockmelt/Level6"};
    case Options::Program::Effects: return {"effects/Viewer"};
    case Options::Program::Missiles: break;
  }
  return {"Startup", "Game", "Demo"};
}

// The scene a run starts with: the program's first, or the engine's demo with --demo.
inline std::string firstScene(const Options& options) {
  return options.demo ? "Demo" : buildList(options.program).front();
}

}  // namespace bh::app
