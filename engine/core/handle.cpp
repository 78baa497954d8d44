#include "engine/core/handle.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

DeadRefError::DeadRefError(const std::type_info& target)
    : std::logic_error("a Ref<" + TypeName(target) +
                       "> was used, but its target is gone (destroyed, or the Ref was never set); "
                       "test the Ref (if (ref)) before using it") {}

std::string DeadRefError::TypeName(const std::type_info& type) {
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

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
