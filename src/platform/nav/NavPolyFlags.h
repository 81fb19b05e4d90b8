#pragma once
// Polygon flags written into built meshes and tested by queries.
namespace bh {

inline constexpr unsigned short navWalkableFlag = 1;

}  // namespace bh
