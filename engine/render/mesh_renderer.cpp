/*
 * Keeps a list of material slots, each pairing a shared material with an optional private clone
 * that is preferred for drawing. Setting a shared material replaces the whole slot, so a reference
 * from PrivateMaterial must not be kept across such a call.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/core/scene_object.hpp"

#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> newMesh, std::shared_ptr<Material> material)
    : mesh(std::move(newMesh)) {
  if (material) SetCommonMaterial(std::move(material));
}

std::shared_ptr<Material> MeshRenderer::CommonMaterial(std::size_t slot) const {
  return slot < slots.size() ? slots[slot].shared : nullptr;
}

void MeshRenderer::SetCommonMaterial(std::shared_ptr<Material> material, std::size_t slot) {
  // Setting slot 2 on a renderer without slots makes three, with 0 and 1 left null.
  if (slot >= slots.size()) slots.resize(slot + 1);
  slots[slot] = Slot{std::move(material), nullptr};
}

void MeshRenderer::SetCommonMaterials(std::vector<std::shared_ptr<Material>> materials) {
  slots.clear();
  for (auto& material : materials) slots.push_back(Slot{std::move(material), nullptr});
}

Material& MeshRenderer::PrivateMaterial(std::size_t slot) {
  if (slot >= slots.size() || !slots[slot].shared)
    throw std::out_of_range("renderer on '" + Name() + "' has no material in slot " + std::to_string(slot) + " (it has " +
                            std::to_string(slots.size()) + " slots)");
  Slot& s = slots[slot];
  // Cloned once: until SetCommonMaterial drops the clone, MaterialInUse returns it instead of the
  // shared material.
  if (!s.own) s.own = s.shared->Clone();
  return *s.own;
}

const Material* MeshRenderer::MaterialInUse(std::size_t slot) const {
  if (slot >= slots.size()) return nullptr;
  return slots[slot].own ? slots[slot].own.get() : slots[slot].shared.get();
}

}  // namespace engine
