// The generated primitives: closed index lists, outward winding and the usual sizes.
#include <gtest/gtest.h>

#include <limits>

#include "platform/assets/FieldCodec.h"
#include "platform/render/Mesh.h"

namespace bh {
namespace {

// Builds the primitives with makeMesh() and checks their geometry as plain data, with no GL
// context. One parameterised test takes a shape with its expected lowest and highest corner from
// the table further down, then checks normals, bounds, index range and winding in turn. A separate
// test fixes which way the quad faces.
struct ShapeCase {
  MeshShape shape;
  Vector3 low;
  Vector3 high;
};

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, TrianglesFaceOutwardAndFitTheUsualSize) {
  const ShapeCase& expected = GetParam();
  const Mesh mesh = makeMesh(expected.shape);
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);

  // The range starts inside out, so the first vertex sets both ends. The upper end starts at
  // −max() because min() of a float is the smallest positive value, not the lowest.
  Vector3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
  for (const Vertex& vertex : mesh.vertices) {
    low = glm::min(low, vertex.position);
    high = glm::max(high, vertex.position);
    EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(low[i], expected.low[i], 1e-4f) << "axis " << i;
    EXPECT_NEAR(high[i], expected.high[i], 1e-4f) << "axis " << i;
  }

  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    // Stops the test before a bad index is used to read past the vertices.
    for (std::size_t k = 0; k < 3; ++k) ASSERT_LT(mesh.indices[t + k], mesh.vertices.size());
    const Vertex& a = mesh.vertices[mesh.indices[t]];
    const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
    const Vertex& c = mesh.vertices[mesh.indices[t + 2]];
    const Vector3 facing = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle without area has a zero cross product, which would fail the next check as if it
    // faced inwards.
    ASSERT_GT(glm::length(facing), 0) << "degenerate triangle at " << t;
    // On curved shapes the corners have different normals, so their sum stands for the outward
    // direction of the whole triangle.
    EXPECT_GT(glm::dot(facing, a.normal + b.normal + c.normal), 0) << "triangle " << t / 3 << " faces inwards";
  }
}

// The last argument names the test instances after their shapes instead of numbering them.
INSTANTIATE_TEST_SUITE_P(Primitives, MeshShapes,
                         ::testing::Values(ShapeCase{MeshShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{MeshShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{MeshShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                                           ShapeCase{MeshShape::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                                           ShapeCase{MeshShape::Plane, {-5, 0, -5}, {5, 0, 5}},
                                           ShapeCase{MeshShape::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}),
                         [](const auto& testCase) { return FieldCodec<MeshShape>::text(testCase.param.shape); });

// A camera looking along forward sees a surface whose normal points back at it, so the quad's
// normals are the opposite of forward.
TEST(Mesh, QuadFacesACameraLookingAlongForward) {
  const Mesh quad = makeMesh(MeshShape::Quad);
  for (const Vertex& vertex : quad.vertices) EXPECT_EQ(vertex.normal, -axis::forward);
}

}  // namespace
}  // namespace bh
