#pragma once
// Bakes level triangles into a navigation mesh with Recast. Slow (tens of milliseconds for a
// level), so its results are cached; nothing per frame calls it.
#include <optional>
#include <string>

#include "platform/nav/NavGeometrySource.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshSettings.h"

namespace bh {

struct NavMeshBuildResult {
  std::optional<NavMeshData> mesh;  // empty when the build failed
  std::string failure;              // why, when it failed
};

NavMeshBuildResult buildNavMesh(const NavTriangles& geometry, const NavMeshSettings& settings);

}  // namespace bh
