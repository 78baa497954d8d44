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
  const HandleId id = slots.Take();
  slots[id.index] = &target;
  target.table = this;
  target.handle = id;
}

void HandleTable::Unregister(Handled& target) {
  if (target.table != this) return;
  if (slots.Find(target.handle) && slots[target.handle.index] == &target) {
    slots[target.handle.index] = nullptr;
    slots.Free(target.handle.index);
  }
  target.table = nullptr;
}

}  // namespace engine
