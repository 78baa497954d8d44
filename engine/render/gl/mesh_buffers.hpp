#pragma once

#include <cstddef>
#include <map>
#include <memory>

namespace engine {

class Mesh;

/// A mesh on the GPU: its vertices, indices and a vertex array whose per-instance
/// attributes (model matrix, tint) read from the frame's instance buffer.
class MeshBuffers {
 public:
  explicit MeshBuffers(const Mesh& mesh);
  ~MeshBuffers();
  MeshBuffers(const MeshBuffers&) = delete;
  MeshBuffers& operator=(const MeshBuffers&) = delete;

  /// Draws `count` instances whose data starts at instance `first` of `instanceBuffer`.
  void DrawInstanced(unsigned instanceBuffer, std::size_t first, std::size_t count) const;

 private:
  unsigned vertexArray = 0;
  unsigned vertexBuffer = 0;
  unsigned indexBuffer = 0;
  int indexCount = 0;
};

/// The GPU copies of the meshes drawn so far, by mesh; a copy goes when its mesh has
/// gone (checked each frame by `DropUnused`).
class MeshBufferCache {
 public:
  /// The buffers of `mesh`, uploaded on first use.
  const MeshBuffers& Get(const std::shared_ptr<const Mesh>& mesh);
  void DropUnused();

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    std::unique_ptr<MeshBuffers> buffers;
  };
  std::map<const Mesh*, Entry> entries;
};

}  // namespace engine
