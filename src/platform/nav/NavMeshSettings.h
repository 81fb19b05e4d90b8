#pragma once
// What a level asks of its navigation mesh: the agent it is walked by and the voxel size it is
// sampled at. Part of the cache key, so a change rebuilds.
namespace bh {

struct NavMeshSettings {
  float agentRadius = 0.5f;    // units kept clear of walls and obstacles
  float agentHeight = 2.0f;    // clearance under ceilings
  float agentMaxClimb = 0.4f;  // the highest step walked up
  float agentMaxSlope = 45;    // degrees; steeper faces are not walkable
  float cellSize = 0.25f;      // horizontal voxel size: smaller follows walls closer, builds slower
  float cellHeight = 0.2f;     // vertical voxel size
};

}  // namespace bh
