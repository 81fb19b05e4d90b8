#pragma once
// A built navigation mesh in Detour's tile format: what the builder bakes, the cache keeps and
// each scene's navigation world loads.
#include <cstdint>
#include <vector>

namespace bh {

struct NavMeshData {
  std::vector<unsigned char> tile;
};

}  // namespace bh
