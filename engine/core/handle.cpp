/*
 * Hands out and retires slots, changing a slot's version both times so that an old handle cannot
 * match a reused slot.
 */
#include "engine/core/handle.hpp"

namespace engine {

void HandleTable::Register(Handled& target) {
  std::uint32_t index;
  if (!freeSlots.empty()) {
    index = freeSlots.back();
    freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.push_back({});
  }
  Slot& slot = slots[index];
  // A new slot goes live at version 1, unregistering makes it 2 and reuse makes it 3.
  if (++slot.version == 0) slot.version = 1;  // 0 is reserved for "never live"
  slot.target = &target;
  target.table = this;
  target.handle = {index, slot.version};
}

void HandleTable::Unregister(Handled& target) {
  if (target.table != this) return;
  Slot& slot = slots[target.handle.index];
  if (slot.target == &target) {
    slot.target = nullptr;
    if (++slot.version == 0) slot.version = 1;
    freeSlots.push_back(target.handle.index);
  }
  target.table = nullptr;
}

}  // namespace engine
