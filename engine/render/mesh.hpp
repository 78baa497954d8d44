#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class MeshKind { Cube, RoundedCube, Quad, Sphere, Cylinder, Custom };

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 0.0f, -1.0f};
  glm::vec2 uv{0.0f};
};

/// Triangle geometry, kept as data for the renderer to upload. The built-in shapes are
/// one unit across and centred on the origin; each triangle (a, b, c) has
/// (b − a) × (c − a) pointing out of the shape, and pictures read the right way round
/// for a camera facing the face. Meshes are shared (`std::shared_ptr<const Mesh>`) by every renderer
/// that shows them.
class Mesh {
 public:
  /// A unit cube, 24 vertices so that each face has its own normals and a full picture.
  static std::shared_ptr<Mesh> Cube();
  /// A unit cube with rounded edges and corners: `radius` (0..0.5, of the cube's side) of
  /// rounding in `segments` bands (1..8). Each face keeps a full picture on its flat part
  /// and round it, so a number printed on the top reads as on `Cube()`.
  static std::shared_ptr<Mesh> RoundedCube(float radius = 0.08f, int segments = 3);
  /// A unit square in the x–y plane facing −z (towards a camera looking along +z).
  static std::shared_ptr<Mesh> Quad();
  /// A sphere of diameter 1 in `rings` bands of latitude and `segments` of longitude
  /// (at least 2 and 3; smaller values are raised).
  static std::shared_ptr<Mesh> Sphere(int rings = 16, int segments = 24);
  /// A cylinder of diameter 1 and height 1 along y, capped, with `segments` sides (at least 3).
  static std::shared_ptr<Mesh> Cylinder(int segments = 24);

  /// Custom geometry. Throws std::invalid_argument naming the mesh when the index count
  /// is not a multiple of 3 or an index points past the vertices.
  Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

  const std::string& Name() const { return name; }
  MeshKind Kind() const { return kind; }
  const std::vector<Vertex>& Vertices() const { return vertices; }
  const std::vector<std::uint32_t>& Indices() const { return indices; }
  std::size_t TriangleCount() const { return indices.size() / 3; }
  /// Corners of the box around every vertex (both zero for an empty mesh).
  glm::vec3 BoundsMin() const { return boundsMin; }
  glm::vec3 BoundsMax() const { return boundsMax; }

 private:
  Mesh(MeshKind kind, std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
  void Validate() const;
  void ComputeBounds();

  MeshKind kind = MeshKind::Custom;
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  glm::vec3 boundsMin{0.0f};
  glm::vec3 boundsMax{0.0f};
};

}  // namespace engine
