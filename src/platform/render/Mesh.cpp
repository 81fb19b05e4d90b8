/*
 * Builds the primitive shapes from three parts: flat rectangles, discs and surfaces of revolution.
 * Each part appends its vertices to the mesh and then indexes them, so several can share one mesh.
 * Triangles go through one helper that fixes their winding from an outward direction, which frees
 * the shape code from caring about corner order. The finished meshes are kept in a shared table,
 * one per shape.
 */
#include "platform/render/Mesh.h"

#include <array>
#include <cmath>

namespace bh {
namespace {

constexpr float pi = 3.14159265358979f;

// Adds a triangle, swapping two corners when needed so that it faces along `outward`.
void addTriangle(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vector3& outward) {
  const Vector3& pa = mesh.vertices[a].position;
  const Vector3 facing = glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
  // A negative dot product means the corners wind the other way; swapping two of them reverses the
  // facing without moving the triangle.
  if (glm::dot(facing, outward) < 0) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

std::uint32_t addVertex(Mesh& mesh, const Vector3& position, const Vector3& normal, const Vector2& uv) {
  mesh.vertices.push_back({position, normal, uv});
  // The returned index is what triangles refer to; it stays valid as the vertex list grows, where
  // a pointer or reference might not.
  return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// A flat rectangle centred on `centre`, spanned by the half extents `u` and `v`.
void addFace(Mesh& mesh, const Vector3& centre, const Vector3& u, const Vector3& v, const Vector3& normal) {
  // The corners go round the rectangle, so first to first + 2 is the diagonal that both triangles
  // share.
  const std::uint32_t first = addVertex(mesh, centre - u - v, normal, {0, 0});
  addVertex(mesh, centre + u - v, normal, {1, 0});
  addVertex(mesh, centre + u + v, normal, {1, 1});
  addVertex(mesh, centre - u + v, normal, {0, 1});
  addTriangle(mesh, first, first + 1, first + 2, normal);
  addTriangle(mesh, first, first + 2, first + 3, normal);
}

Mesh box() {
  Mesh mesh;
  const std::array<Vector3, 3> axes{axis::right, axis::up, axis::forward};
  for (int a = 0; a < 3; ++a) {
    // Both signs use the same u and v, which would turn one of the two faces inside out if
    // addTriangle did not correct it. Each face has four vertices of its own, 24 in all, to keep
    // the normals flat at the edges.
    for (float sign : {1.0f, -1.0f}) {
      const Vector3 normal = axes[a] * sign;
      const Vector3 u = axes[(a + 1) % 3] * 0.5f;
      const Vector3 v = axes[(a + 2) % 3] * 0.5f;
      addFace(mesh, normal * 0.5f, u, v, normal);
    }
  }
  return mesh;
}

// A surface of revolution about Y: `profile` gives (radius, height, normal in the x-y plane) for
// each ring, from bottom to top.
struct Ring {
  float radius;
  float height;
  // x points away from the Y axis and y points up; addRevolution turns it round the axis together
  // with the ring.
  Vector2 normal;
  float v;
};

void addRevolution(Mesh& mesh, const std::vector<Ring>& rings, int segments) {
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const Ring& ring : rings) {
    // One vertex more than there are segments: the last lies where the first does but has u = 1
    // instead of 0, so the texture does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      const float angle = 2 * pi * static_cast<float>(s) / static_cast<float>(segments);
      const float c = std::cos(angle), sn = std::sin(angle);
      addVertex(mesh, {ring.radius * c, ring.height, ring.radius * sn},
                glm::normalize(Vector3(ring.normal.x * c, ring.normal.y, ring.normal.x * sn)),
                {static_cast<float>(s) / static_cast<float>(segments), ring.v});
    }
  }
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r + 1 < rings.size(); ++r) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      // a and b lie on the lower ring, c and d above them. With 24 segments the stride is 25, so
      // ring 2, segment 3 starts at first + 53.
      const std::uint32_t a = first + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
      // The sum of two opposite corners' normals points out of the quad. Only its direction
      // matters for the winding, so it is not normalized.
      const Vector3 outward = (mesh.vertices[a].normal + mesh.vertices[d].normal);
      // Rings of radius 0 (the poles) make degenerate triangles; skip them.
      if (rings[r].radius > 0) addTriangle(mesh, a, b, d, outward);
      if (rings[r + 1].radius > 0) addTriangle(mesh, a, d, c, outward);
    }
  }
}

void addHemisphereRings(std::vector<Ring>& rings, float centreHeight, float radius, bool top, int steps, float vStart,
                        float vEnd) {
  // Both ends are included, so this adds steps + 1 rings and the equator is always one of them.
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    // From the bottom pole up to the equator, or from the equator up to the top pole.
    const float latitude = top ? t * pi / 2 : -pi / 2 + t * pi / 2;
    // The cosine and sine of the latitude give the place on the arc and also the normal, since a
    // sphere's normal points straight out from its centre.
    rings.push_back({radius * std::cos(latitude),
                     centreHeight + radius * std::sin(latitude),
                     {std::cos(latitude), std::sin(latitude)},
                     vStart + (vEnd - vStart) * t});
  }
}

Mesh sphere() {
  Mesh mesh;
  std::vector<Ring> rings;
  addHemisphereRings(rings, 0, 0.5f, false, 8, 0, 0.5f);
  // The lower half ends on the equator and the upper half starts there. Dropping one copy leaves 8
  // + 9 = 17 rings and no strip of zero height.
  rings.pop_back();
  addHemisphereRings(rings, 0, 0.5f, true, 8, 0.5f, 1);
  addRevolution(mesh, rings, 24);
  return mesh;
}

Mesh capsule() {
  Mesh mesh;
  std::vector<Ring> rings;
  addHemisphereRings(rings, -0.5f, 0.5f, false, 6, 0, 0.25f);
  // Both equators stay here, at heights −0.5 and 0.5: the strip that joins them is the capsule's
  // straight side, with v from 0.25 to 0.75.
  addHemisphereRings(rings, 0.5f, 0.5f, true, 6, 0.75f, 1);
  addRevolution(mesh, rings, 24);
  return mesh;
}

void addDisc(Mesh& mesh, float height, float radius, int segments, const Vector3& normal) {
  const std::uint32_t centre = addVertex(mesh, {0, height, 0}, normal, {0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    const float angle = 2 * pi * static_cast<float>(s) / static_cast<float>(segments);
    addVertex(mesh, {radius * std::cos(angle), height, radius * std::sin(angle)}, normal,
              {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
  }
  // The rim follows the centre directly in the vertex list and repeats its first point at the end.
  // With 24 segments the last triangle uses centre + 24 and centre + 25, both of which exist.
  for (int s = 0; s < segments; ++s)
    addTriangle(mesh, centre, centre + 1 + static_cast<std::uint32_t>(s), centre + 2 + static_cast<std::uint32_t>(s),
                normal);
}

Mesh cylinder() {
  Mesh mesh;
  constexpr int segments = 24;
  addRevolution(mesh, {{0.5f, -1, {1, 0}, 0}, {0.5f, 1, {1, 0}, 1}}, segments);
  // The caps bring their own rim vertices, because the side's normals are horizontal and sharing
  // them would round off the edge.
  addDisc(mesh, 1, 0.5f, segments, axis::up);
  addDisc(mesh, -1, 0.5f, segments, -axis::up);
  return mesh;
}

Mesh plane() {
  Mesh mesh;
  addFace(mesh, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, axis::up);
  return mesh;
}

Mesh quad() {
  Mesh mesh;
  addFace(mesh, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, -axis::forward);
  return mesh;
}

}  // namespace

Mesh makeMesh(MeshShape shape) {
  switch (shape) {
    case MeshShape::Box: return box();
    case MeshShape::Sphere: return sphere();
    case MeshShape::Capsule: return capsule();
    case MeshShape::Cylinder: return cylinder();
    case MeshShape::Plane: return plane();
    case MeshShape::Quad: return quad();
  }
  // Reached only by a value outside the enum.
  return box();
}

const Mesh& primitiveMesh(MeshShape shape) {
  // The order must match MeshShape, whose value is the index below. The first call builds all six,
  // whichever shape it asks for.
  static const std::array<Mesh, 6> meshes{makeMesh(MeshShape::Box),     makeMesh(MeshShape::Sphere),
                                          makeMesh(MeshShape::Capsule), makeMesh(MeshShape::Cylinder),
                                          makeMesh(MeshShape::Plane),   makeMesh(MeshShape::Quad)};
  return meshes[static_cast<std::size_t>(shape)];
}

}  // namespace bh
