#pragma once

#include "engine/core/slot_table.hpp"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class HandleTable;

/// Identity of a live object or component: a slot in the scene's handle table and
/// the slot's version when it was taken. A destroyed target bumps the version, so
/// every handle taken before reads as stale even when the slot is reused.
using HandleId = SlotKey;

/// Base of everything a `Ref` can point at (scene objects and components).
class Handled {
 public:
  Handled() = default;
  Handled(const Handled&) = delete;
  Handled& operator=(const Handled&) = delete;
  HandleId Handle() const { return handle; }
  HandleTable* Table() const { return table; }

 protected:
  ~Handled() = default;

 private:
  friend class HandleTable;
  HandleTable* table = nullptr;
  HandleId handle;
};

/// Versioned slots for the live objects of one scene. Not thread-safe: main thread only.
class HandleTable {
 public:
  HandleTable() = default;
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  void Register(Handled& target);
  /// The slot goes stale: every `Ref` to `target` reads empty from now on.
  void Unregister(Handled& target);
  Handled* Find(HandleId id) const {
    Handled* const* target = slots.Find(id);
    return target ? *target : nullptr;
  }
  std::size_t LiveCount() const { return slots.InUseCount(); }

 private:
  SlotTable<Handled*> slots;
};

/// A weak, versioned reference to a scene object or component. It reads as empty
/// once the target is destroyed, even if the memory and the slot are reused, so it
/// may be kept across frames where a raw pointer may not. Look the target up again
/// (`Get`) each time it is used. A `Ref` must not outlive the engine that made it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit, like a pointer
    if (target) {
      table = target->Table();
      id = target->Handle();
    }
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  /// The target, or nullptr when it was destroyed (or never set).
  T* Get() const {
    if (!table) return nullptr;
    Handled* found = table->Find(id);
    return found ? static_cast<T*>(found) : nullptr;
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  bool operator==(const Ref& other) const { return table == other.table && id == other.id; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  HandleId Id() const { return id; }
  void Reset() { *this = Ref(); }

 private:
  HandleTable* table = nullptr;
  HandleId id;
};

}  // namespace engine
