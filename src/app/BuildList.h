#pragma once
// The scenes of the build, in build-index order; the first is the one the game starts with.
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace bh::app {

// The block-melt title's level grid loads level n (from 0) as build index n + 1.
inline std::vector<std::string> buildList(Program program) {
  switch (program) {
    case Program::BlockMelt:
      return {"blockmelt/Title",  "blockmelt/Level1", "blockmelt/Level2", "blockmelt/Level3",
              "blockmelt/Level4", "blockmelt/Level5", "blockmelt/Level6"};
    case Program::Effects: return {"effects/Viewer"};
    case Program::Missiles: break;
  }
  return {"Startup", "Game", "Demo"};
}

// The scene a run starts with: the program's first, or the engine's demo with --demo.
inline std::string firstScene(const Options& options) {
  return options.demo ? "Demo" : buildList(options.program).front();
}

}  // namespace bh::app
