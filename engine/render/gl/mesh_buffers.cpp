/*
 * Copies meshes into GL buffers and draws runs of instances from them. Building a copy records the
 * vertex layout in a vertex array; each draw then points the per-instance attributes at its own
 * stretch of the instance buffer. The cache holds meshes weakly, so a GPU copy never keeps its
 * mesh alive. Destruction needs the GL context current too.
 */
#include "engine/render/gl/mesh_buffers.hpp"

#include "engine/render/gl/instance_data.hpp"
#include "engine/render/mesh.hpp"

#include <epoxy/gl.h>

#include <cstdint>

namespace engine {
namespace {

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

MeshBuffers::MeshBuffers(const Mesh& mesh) : indexCount(static_cast<int>(mesh.Indices().size())) {
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(Vertex)),
               mesh.Vertices().data(), GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be made while the array is bound; draws then
  // need no index bind.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
               mesh.Indices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
  // Divisor 1 moves the model columns (3 to 6) and the tint (7) on once per instance; their
  // pointers are set in DrawInstanced.
  for (unsigned a = 3; a <= 7; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
}

MeshBuffers::~MeshBuffers() {
  glDeleteBuffers(1, &indexBuffer);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteVertexArrays(1, &vertexArray);
}

void MeshBuffers::DrawInstanced(unsigned instanceBuffer, std::size_t first, std::size_t count) const {
  if (count == 0 || indexCount == 0) return;
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // An instance takes 80 bytes (64 of matrix, 16 of tint): with first = 10, column 2 starts at 800
  // + 32 = 832 and the tint at 864.
  const std::size_t base = first * sizeof(InstanceData);
  for (unsigned column = 0; column < 4; ++column)
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          Offset(base + offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), Offset(base + offsetof(InstanceData, tint)));
  glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  glBindVertexArray(0);
}

// `mesh` must not be null. The reference holds until DropUnused removes the entry or a new mesh at
// the same address replaces it.
const MeshBuffers& MeshBufferCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  Entry& entry = entries[mesh.get()];
  if (!entry.buffers || entry.mesh.lock() != mesh) {  // new, or a new mesh at a reused address
    entry.mesh = mesh;
    entry.buffers = std::make_unique<MeshBuffers>(*mesh);
  }
  return *entry.buffers;
}

void MeshBufferCache::DropUnused() {
  std::erase_if(entries, [](const auto& pair) { return pair.second.mesh.expired(); });
}

}  // namespace engine
