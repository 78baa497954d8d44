/*
 * Builds the engine's basic shapes as indexed triangle lists and checks the data of every mesh.
 * Each factory fills local vertex and index lists and passes them to the constructor, which
 * validates them first and then computes the bounds. Shapes fit a unit box centred on the origin
 * and wind counter-clockwise from outside. Vertices are repeated wherever a normal or a texture
 * coordinate has to change, at hard edges and along seams.
 */
#include "engine/render/mesh.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {
namespace {

using IndexList = std::vector<std::uint32_t>;

std::uint32_t Index(std::size_t i) { return static_cast<std::uint32_t>(i); }

// Appends a square face; `right` × `up` must equal `normal`. A camera facing the face
// sees `right` on its left (its view has x right, y up and z forward), so the picture's
// u runs against `right`.
void AddFace(std::vector<Vertex>& v, IndexList& idx, const glm::vec3& normal, const glm::vec3& right,
             const glm::vec3& up) {
  // Indices are relative to the vertices already in the list, so faces can be appended one after
  // another.
  const std::uint32_t base = Index(v.size());
  const glm::vec3 centre = normal * 0.5f;
  v.push_back({centre - right * 0.5f - up * 0.5f, normal, {1.0f, 0.0f}});
  v.push_back({centre + right * 0.5f - up * 0.5f, normal, {0.0f, 0.0f}});
  v.push_back({centre + right * 0.5f + up * 0.5f, normal, {0.0f, 1.0f}});
  v.push_back({centre - right * 0.5f + up * 0.5f, normal, {1.0f, 1.0f}});
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

Mesh::Mesh(std::string meshName, std::vector<Vertex> verts, std::vector<std::uint32_t> idx)
    : Mesh(MeshKind::Custom, std::move(meshName), std::move(verts), std::move(idx)) {}

Mesh::Mesh(MeshKind meshKind, std::string meshName, std::vector<Vertex> verts, std::vector<std::uint32_t> idx)
    : kind(meshKind), name(std::move(meshName)), vertices(std::move(verts)), indices(std::move(idx)) {
  // Throws before the mesh exists, so code holding a `Mesh` built here can rely on whole triangles
  // and indices in range. An empty mesh passes.
  Validate();
  ComputeBounds();
}

void Mesh::Validate() const {
  if (indices.size() % 3 != 0)
    throw std::invalid_argument("mesh '" + name + "': " + std::to_string(indices.size()) +
                                " indices is not a whole number of triangles");
  for (std::size_t i = 0; i < indices.size(); ++i)
    if (indices[i] >= vertices.size())
      throw std::invalid_argument("mesh '" + name + "': index " + std::to_string(i) + " is " +
                                  std::to_string(indices[i]) + " but there are only " +
                                  std::to_string(vertices.size()) + " vertices");
}

void Mesh::ComputeBounds() {
  if (vertices.empty()) return;
  // Starts from a real vertex rather than zero, or a mesh lying wholly between x = 5 and x = 6
  // would get bounds reaching back to the origin. Without vertices the bounds keep their initial
  // values.
  boundsMin = boundsMax = vertices.front().position;
  for (const Vertex& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
}

std::shared_ptr<Mesh> Mesh::Cube() {
  std::vector<Vertex> v;
  IndexList idx;
  const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  // right × up points along the normal, so every face winds counter-clockwise from outside.
  AddFace(v, idx, x, -z, y);
  // Six faces of four vertices give 24 vertices and 36 indices; corners are not shared, since each
  // face needs its own normal.
  AddFace(v, idx, -x, z, y);
  AddFace(v, idx, y, x, -z);
  AddFace(v, idx, -y, x, z);
  AddFace(v, idx, z, x, y);
  AddFace(v, idx, -z, -x, y);
  return std::shared_ptr<Mesh>(new Mesh(MeshKind::Cube, "Cube", std::move(v), std::move(idx)));
}

std::shared_ptr<Mesh> Mesh::RoundedCube(float radius, int segments) {
  // At 0.5 the flat part vanishes and the shape becomes a sphere; at 0 it is a plain cube with
  // some zero-area triangles.
  radius = std::clamp(radius, 0.0f, 0.5f);
  segments = std::clamp(segments, 1, 8);
  // Samples along a face's side: a band of `segments` steps over each rounded edge,
  // the flat middle in one step.
  std::vector<float> at;
  // With radius 0.1 and 2 segments the two loops give -0.5, -0.45, -0.4 and 0.4, 0.45, 0.5, so n
  // is 6 and each face has 36 vertices.
  for (int i = 0; i <= segments; ++i) at.push_back(-0.5f + radius * static_cast<float>(i) / segments);
  for (int i = 0; i <= segments; ++i) at.push_back(0.5f - radius + radius * static_cast<float>(i) / segments);
  const std::size_t n = at.size();
  const float inner = 0.5f - radius;
  std::vector<Vertex> v;
  IndexList idx;
  const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const glm::vec3 faces[6][3] = {{x, -z, y}, {-x, z, y}, {y, x, -z}, {-y, x, z}, {z, x, y}, {-z, -x, y}};
  for (const auto& face : faces) {
    const glm::vec3& normal = face[0];
    const glm::vec3& right = face[1];
    const glm::vec3& up = face[2];
    const std::uint32_t base = Index(v.size());
    for (std::size_t j = 0; j < n; ++j)
      for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 p = normal * 0.5f + right * at[i] + up * at[j];
        // The nearest point of an inner box shrunk by the radius; the surface lies exactly
        // `radius` away from it. For radius 0.1, p = (0.5, 0.5, 0) has its core at (0.4, 0.4, 0)
        // and moves to about (0.471, 0.471, 0).
        const glm::vec3 core = glm::clamp(p, glm::vec3(-inner), glm::vec3(inner));
        const glm::vec3 out = p - core;
        const float length = glm::length(out);
        // With radius 0 the point is its own core and has no direction, so the face normal stands
        // in and the division by zero is avoided.
        const glm::vec3 dir = length > 1e-6f ? out / length : normal;
        // Faces meeting at an edge compute the same position and normal there, so shading runs
        // smoothly across although the vertices are separate. The texture coordinates follow the
        // flat face, with u against `right` as in `AddFace`.
        v.push_back({core + dir * radius, dir, {0.5f - at[i], at[j] + 0.5f}});
      }
    for (std::size_t j = 0; j + 1 < n; ++j)
      for (std::size_t i = 0; i + 1 < n; ++i) {
        // Vertices are stored row by row, n to a row, so adding n steps one sample along `up`.
        const std::uint32_t a = base + Index(j * n + i);
        const std::uint32_t b = a + 1;
        const std::uint32_t c = a + 1 + Index(n);
        const std::uint32_t d = a + Index(n);
        idx.insert(idx.end(), {a, b, c, a, c, d});
      }
  }
  return std::shared_ptr<Mesh>(new Mesh(MeshKind::RoundedCube, "RoundedCube", std::move(v), std::move(idx)));
}

std::shared_ptr<Mesh> Mesh::Quad() {
  std::vector<Vertex> v;
  IndexList idx;
  // Faces -z: (-x) × y = -z, as `AddFace` requires.
  AddFace(v, idx, glm::vec3(0, 0, -1), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0));
  for (Vertex& vertex : v) vertex.position.z = 0.0f;  // on the plane, not half a unit in front of it
  return std::shared_ptr<Mesh>(new Mesh(MeshKind::Quad, "Quad", std::move(v), std::move(idx)));
}

std::shared_ptr<Mesh> Mesh::Sphere(int rings, int segments) {
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  std::vector<Vertex> v;
  IndexList idx;
  for (int r = 0; r <= rings; ++r) {
    const float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the top
    // One more column than there are segments: the last repeats the first position with u = 1
    // instead of 0, or the final strip would run the picture backwards.
    for (int s = 0; s <= segments; ++s) {
      const float azimuth = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 n(std::sin(polar) * std::sin(azimuth), std::cos(polar), std::sin(polar) * std::cos(azimuth));
      v.push_back({n * 0.5f, n,
                   {static_cast<float>(s) / static_cast<float>(segments),
                    1.0f - static_cast<float>(r) / static_cast<float>(rings)}});
    }
  }
  const int stride = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const auto a = Index(static_cast<std::size_t>(r * stride + s));
      const auto b = Index(static_cast<std::size_t>((r + 1) * stride + s));
      // At the poles one edge of the quad shrinks to a point, so the top and bottom rows keep one
      // triangle per segment. 8 rings of 12 segments give 2 × 12 × 7 = 168 triangles.
      if (r != 0) idx.insert(idx.end(), {a, b, a + 1});
      if (r != rings - 1) idx.insert(idx.end(), {a + 1, b, b + 1});
    }
  return std::shared_ptr<Mesh>(new Mesh(MeshKind::Sphere, "Sphere", std::move(v), std::move(idx)));
}

std::shared_ptr<Mesh> Mesh::Cylinder(int segments) {
  segments = std::max(segments, 3);
  std::vector<Vertex> v;
  IndexList idx;
  auto ring = [segments](int s) {
    const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    return glm::vec3(std::sin(a), 0.0f, std::cos(a));
  };
  // Side: a strip of quads with outward normals.
  for (int s = 0; s <= segments; ++s) {
    const glm::vec3 n = ring(s);
    const float u = static_cast<float>(s) / static_cast<float>(segments);
    // Vertices go in pairs, bottom then top, so segment s starts at index 2s and shares its far
    // pair with the next segment.
    v.push_back({n * 0.5f + glm::vec3(0, -0.5f, 0), n, {u, 0.0f}});
    v.push_back({n * 0.5f + glm::vec3(0, 0.5f, 0), n, {u, 1.0f}});
  }
  for (int s = 0; s < segments; ++s) {
    const auto b = Index(static_cast<std::size_t>(2 * s));
    idx.insert(idx.end(), {b, b + 2, b + 1, b + 1, b + 2, b + 3});
  }
  // Caps: a fan around a centre vertex each.
  for (const float side : {0.5f, -0.5f}) {
    const glm::vec3 n(0.0f, side > 0 ? 1.0f : -1.0f, 0.0f);
    const std::uint32_t centre = Index(v.size());
    // The caps have vertices of their own, because their normals point along y and not outward
    // like the side's.
    v.push_back({glm::vec3(0, side, 0), n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
      const glm::vec3 p = ring(s);
      v.push_back({p * 0.5f + glm::vec3(0, side, 0), n, {0.5f + p.x * 0.5f, 0.5f + p.z * 0.5f}});
    }
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t a = centre + 1 + Index(static_cast<std::size_t>(s));
      // The ring runs counter-clockwise seen from above, so the bottom cap swaps its last two
      // indices to face down.
      if (side > 0)
        idx.insert(idx.end(), {centre, a, a + 1});
      else
        idx.insert(idx.end(), {centre, a + 1, a});
    }
  }
  return std::shared_ptr<Mesh>(new Mesh(MeshKind::Cylinder, "Cylinder", std::move(v), std::move(idx)));
}

}  // namespace engine
