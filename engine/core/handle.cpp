/*
 * Ties a live object to a versioned slot and back, so handles go stale once it unregisters.
 */
#include "engine/core/handle.hpp"

namespace engine {

void HandleTable::Register(Handled& target) {
  const HandleId id = slots.Take();
  slots[id.index] = &target;
  target.table = this;
  target.handle = id;
}

void HandleTable::Unregister(Handled& target) {
  // A second call, or another table's target, changes nothing.
  if (target.table != this) return;
  if (slots.Find(target.handle) && slots[target.handle.index] == &target) {
    slots[target.handle.index] = nullptr;
    slots.Free(target.handle.index);
  }
  target.table = nullptr;
}

}  // namespace engine
