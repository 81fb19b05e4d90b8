/*
 * Runs Recast's stages from triangles to polygons, then has Detour pack the result into one tile
 * of bytes. buildNavMesh checks the input, derives one rcConfig and passes it with a shared
 * RecastParts through rasterize, buildPolygons and packTile, which must run in that order because
 * each reads what the one before left there. The first stage to fail ends the build, and the
 * result carries a reason instead of a mesh.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <cmath>
#include <cstring>
#include <memory>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "platform/nav/NavPolyFlags.h"

namespace bh {
namespace {

// Keeps Recast's error messages so a failed build can say why.
class BuildContext : public rcContext {
public:
  // Passing false switches off both logging and timers in rcContext, so logging alone is turned on
  // again.
  BuildContext() : rcContext(false) { enableLog(true); }
  std::string lastError;

protected:
  void doLog(const rcLogCategory category, const char* message, const int) override {
    // A later error replaces an earlier one, so the failure text shows the last one logged.
    if (category == RC_LOG_ERROR) lastError = message;
  }
};

// Owns Recast's intermediate results. Each pointer carries its matching rcFree function, so an
// early return from any stage releases them all.
struct RecastParts {
  std::unique_ptr<rcHeightfield, decltype(&rcFreeHeightField)> solid{rcAllocHeightfield(), rcFreeHeightField};
  std::unique_ptr<rcCompactHeightfield, decltype(&rcFreeCompactHeightfield)> compact{rcAllocCompactHeightfield(),
                                                                                     rcFreeCompactHeightfield};
  std::unique_ptr<rcContourSet, decltype(&rcFreeContourSet)> contours{rcAllocContourSet(), rcFreeContourSet};
  std::unique_ptr<rcPolyMesh, decltype(&rcFreePolyMesh)> polygons{rcAllocPolyMesh(), rcFreePolyMesh};
  std::unique_ptr<rcPolyMeshDetail, decltype(&rcFreePolyMeshDetail)> detail{rcAllocPolyMeshDetail(),
                                                                            rcFreePolyMeshDetail};
};

rcConfig makeConfig(const NavTriangles& geometry, const NavMeshSettings& settings) {
  rcConfig config{};
  config.cs = settings.cellSize;
  config.ch = settings.cellHeight;
  config.walkableSlopeAngle = settings.agentMaxSlope;
  // Agent sizes become whole cells, rounded to the strict side: height and radius up, climb down.
  // With a cell height of 0.2, a height of 1.9 gives ceil(9.5) = 10 cells and a climb of 0.5 gives
  // floor(2.5) = 2.
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
  // Recast wants this length in cells: 12 units at a cell size of 0.25 make 48.
  config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
  config.maxSimplificationError = 1.3f;
  // Region areas are counted in cells too, here 64 and 400, so a smaller cell size lets smaller
  // patches of floor survive.
  config.minRegionArea = 8 * 8;
  config.mergeRegionArea = 20 * 20;
  // Detour refuses polygons with more vertices than this, so Recast must not make them.
  config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  config.detailSampleDist = 6 * config.cs;
  config.detailSampleMaxError = 1 * config.ch;
  // Reads the vertices as one run of floats, which needs Vector3 to be exactly three floats and at
  // least one vertex to exist.
  rcCalcBounds(&geometry.vertices[0].x, static_cast<int>(geometry.vertices.size()), config.bmin, config.bmax);
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  return config;
}

// The cell sizes must be above zero because makeConfig divides by them. A NaN fails every
// comparison, so it is refused as well.
bool settingsUsable(const NavMeshSettings& settings) {
  return settings.cellSize > 0 && settings.cellHeight > 0 && settings.agentHeight > 0 && settings.agentRadius >= 0 &&
         settings.agentMaxClimb >= 0 && settings.agentMaxSlope >= 0 && settings.agentMaxSlope < 90;
}

// Voxelises the triangles and filters what an agent cannot stand on.
bool rasterize(BuildContext& context, const NavTriangles& geometry, const rcConfig& config, RecastParts& parts) {
  const int vertexCount = static_cast<int>(geometry.vertices.size());
  const int triangleCount = static_cast<int>(geometry.triangleCount());
  const float* vertices = &geometry.vertices[0].x;
  if (!rcCreateHeightfield(&context, *parts.solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                           config.ch))
    return false;
  // Area 0 means unwalkable; the marking call below raises only the triangles within the slope
  // limit.
  std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
  rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices, vertexCount, geometry.indices.data(),
                          triangleCount, areas.data());
  if (!rcRasterizeTriangles(&context, vertices, vertexCount, geometry.indices.data(), areas.data(), triangleCount,
                            *parts.solid, config.walkableClimb))
    return false;
  // This filter can make spans walkable again where an agent could step up onto them, so it runs
  // before the two that take away ledges and low ceilings; run later, it would undo part of their
  // work.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *parts.solid);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *parts.solid);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *parts.solid);
  return true;
}

// Regions, contours and polygons out of the walkable voxels.
bool buildPolygons(BuildContext& context, const rcConfig& config, RecastParts& parts) {
  // Each call needs the output of those before it, and && stops at the first failure. Eroding by
  // the agent's radius comes before the regions are built, so the polygons already keep that
  // distance from walls.
  return rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *parts.solid,
                                   *parts.compact) &&
         rcErodeWalkableArea(&context, config.walkableRadius, *parts.compact) &&
         rcBuildDistanceField(&context, *parts.compact) &&
         rcBuildRegions(&context, *parts.compact, 0, config.minRegionArea, config.mergeRegionArea) &&
         rcBuildContours(&context, *parts.compact, config.maxSimplificationError, config.maxEdgeLen, *parts.contours) &&
         rcBuildPolyMesh(&context, *parts.contours, config.maxVertsPerPoly, *parts.polygons) &&
         rcBuildPolyMeshDetail(&context, *parts.polygons, *parts.compact, config.detailSampleDist,
                               config.detailSampleMaxError, *parts.detail);
}

// Detour's tile data from Recast's polygons.
std::optional<NavMeshData> packTile(const rcConfig& config, const NavMeshSettings& settings, RecastParts& parts) {
  rcPolyMesh& polygons = *parts.polygons;
  // Recast puts the mesh one cell above the walkable surface (polygons and detail alike); agents
  // would float by that much, so both come down again.
  for (int i = 0; i < parts.detail->nverts; ++i) parts.detail->verts[i * 3 + 1] -= config.ch;
  // Recast leaves the flags at zero, and Detour's query filter selects polygons by them, so the
  // walkable ones must be marked before packing.
  for (int i = 0; i < polygons.npolys; ++i)
    polygons.flags[i] = polygons.areas[i] == RC_WALKABLE_AREA ? navWalkableFlag : 0;
  dtNavMeshCreateParams params{};
  params.verts = polygons.verts;
  params.vertCount = polygons.nverts;
  params.polys = polygons.polys;
  params.polyAreas = polygons.areas;
  params.polyFlags = polygons.flags;
  params.polyCount = polygons.npolys;
  params.nvp = polygons.nvp;
  params.detailMeshes = parts.detail->meshes;
  params.detailVerts = parts.detail->verts;
  params.detailVertsCount = parts.detail->nverts;
  params.detailTris = parts.detail->tris;
  params.detailTriCount = parts.detail->ntris;
  // Detour takes these in world units, unlike the cell counts in config.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentMaxClimb;
  std::memcpy(params.bmin, polygons.bmin, sizeof params.bmin);
  std::memcpy(params.bmax, polygons.bmax, sizeof params.bmax);
  // Polygon vertices are cell offsets from bmin, so lowering the bounds lowers them all. The
  // detail vertices are in world units and were moved one by one above.
  params.bmin[1] -= config.ch;
  params.bmax[1] -= config.ch;
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return std::nullopt;
  NavMeshData mesh;
  // The bytes are copied because data belongs to Detour's allocator and has to go back through
  // dtFree.
  mesh.tile.assign(data, data + size);
  dtFree(data);
  return mesh;
}

}  // namespace

// The checks come first because Recast receives bare pointers and counts. Once there is a triangle
// and its indices are in range, there is also a first vertex, which makeConfig and rasterize take
// the address of.
NavMeshBuildResult buildNavMesh(const NavTriangles& geometry, const NavMeshSettings& settings) {
  if (geometry.triangleCount() == 0) return {std::nullopt, "there is no static navigation geometry"};
  if (!settingsUsable(settings)) return {std::nullopt, "the agent or cell settings are out of range"};
  for (std::int32_t index : geometry.indices)
    if (index < 0 || static_cast<std::size_t>(index) >= geometry.vertices.size())
      return {std::nullopt, "a triangle refers to a vertex that does not exist"};
  BuildContext context;
  const rcConfig config = makeConfig(geometry, settings);
  RecastParts parts;
  if (!rasterize(context, geometry, config, parts) || !buildPolygons(context, config, parts))
    return {std::nullopt, "Recast failed: " + context.lastError};
  // Geometry that is too steep throughout can pass the stages without an error and still leave no
  // polygons, so it gets its own message.
  if (parts.polygons->npolys == 0) return {std::nullopt, "nothing in the geometry is walkable"};
  auto mesh = packTile(config, settings, parts);
  if (!mesh) return {std::nullopt, "Detour could not pack the mesh (too many vertices for one tile?)"};
  return {std::move(mesh), ""};
}

}  // namespace bh
