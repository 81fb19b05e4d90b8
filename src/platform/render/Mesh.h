#pragma once
// Triangle meshes of the primitive shapes, generated in code. Sizes follow the usual primitives:
// box 1 on a side, sphere 1 across, capsule and cylinder 2 tall and 1 across, plane 10 × 10 facing
// up, quad 1 × 1 facing −Z (towards a camera that looks along +Z).
#include <cstdint>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"

namespace bh {

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane, Quad };

struct Vertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
};

// Triangles wind counter-clockwise seen from outside with the right-hand rule on our axes:
// cross(b − a, c − a) points along the outward normal.
struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
};

Mesh makeMesh(MeshShape shape);
// One shared instance per shape, made on first use.
const Mesh& primitiveMesh(MeshShape shape);

}  // namespace bh

BH_ENUM_NAMES(bh::MeshShape, {{"Box", bh::MeshShape::Box},
                              {"Sphere", bh::MeshShape::Sphere},
                              {"Capsule", bh::MeshShape::Capsule},
                              {"Cylinder", bh::MeshShape::Cylinder},
                              {"Plane", bh::MeshShape::Plane},
                              {"Quad", bh::MeshShape::Quad}})
