#pragma once

#include "engine/core/component.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

/// Shows a mesh on its object with one material per slot (one slot per part of the
/// mesh; most meshes have one). A slot holds a shared material, which changes every
/// object that uses it, and, once asked for, a private copy of it that belongs to
/// this renderer alone and is drawn instead. Drawn while the component takes part.
class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material = nullptr);

  const std::shared_ptr<const Mesh>& GetMesh() const { return mesh; }
  void SetMesh(std::shared_ptr<const Mesh> newMesh) { mesh = std::move(newMesh); }

  std::size_t MaterialCount() const { return slots.size(); }
  /// The shared material of a slot; nullptr when the slot is empty or does not exist.
  std::shared_ptr<Material> CommonMaterial(std::size_t slot = 0) const;
  /// Puts a shared material in a slot (adding empty slots up to it). A private copy
  /// the slot had is dropped: the slot shows the shared material again.
  void SetCommonMaterial(std::shared_ptr<Material> material, std::size_t slot = 0);
  /// Replaces every slot.
  void SetCommonMaterials(std::vector<std::shared_ptr<Material>> materials);

  /// This renderer's own copy of the slot's material, made from the shared one on
  /// first use; changes to it show on this object only. Throws std::out_of_range
  /// naming the object when the slot does not exist or holds no material.
  Material& PrivateMaterial(std::size_t slot = 0);
  bool HasPrivateMaterial(std::size_t slot = 0) const { return slot < slots.size() && slots[slot].own; }
  /// What the slot draws: the private copy when there is one, else the shared material.
  const Material* MaterialInUse(std::size_t slot = 0) const;

  /// A soft round shadow on the ground (y = 0) under the object, this many times as
  /// wide as the object (its world scale across x and z); 0, the default, casts none.
  /// It fades as the object rises.
  float BlobShadow() const { return blobShadow; }
  void SetBlobShadow(float widthFactor) { blobShadow = widthFactor > 0.0f ? widthFactor : 0.0f; }

 private:
  struct Slot {
    std::shared_ptr<Material> shared;
    std::shared_ptr<Material> own;
  };
  std::shared_ptr<const Mesh> mesh;
  std::vector<Slot> slots;
  float blobShadow = 0.0f;
};

}  // namespace engine
