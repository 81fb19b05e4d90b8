#pragma once
// The scenes of the build, in build-index order; the first is the one the game starts with.
#include <string>
#include <vector>

namespace bh::app {

inline std::vector<std::string> buildList() { return {"Demo"}; }

}  // namespace bh::app
