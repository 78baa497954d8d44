#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Names one use of one slot of a `SlotTable`: the slot and its version at the time.
struct SlotKey {
  std::uint32_t index = 0;
  std::uint32_t version = 0;  ///< 0 never names a slot in use
  bool operator==(const SlotKey&) const = default;
};

/// Versioned slots, the storage behind every handle that can go stale (object and
/// component `Ref`s, routine handles, tweens). A key names one use of one slot: once
/// that use ends the key reads as stale for good, even after the slot is used again.
///
/// Values live as long as the table: a slot that is used again keeps its value as it
/// was left, so the user resets what it needs and keeps the capacity of the rest. The
/// slots lie side by side, so a lookup is one step; growing may move them, so a value
/// that must stay put while the table grows goes behind a `std::unique_ptr` (as routine
/// states and tween records do). Taking a slot allocates only when the table grows;
/// ending a use never allocates. The most recently freed slot is taken first; new
/// slots are taken lowest index first. Main thread only.
template <class T>
class SlotTable {
 public:
  /// A free slot, now in use, and the key of this use. Grows the table by one slot
  /// when none is free.
  SlotKey Take() {
    if (freeSlots.empty()) Reserve(slots.size() + 1);
    const std::uint32_t index = freeSlots.back();
    freeSlots.pop_back();
    Slot& slot = slots[index];
    slot.inUse = true;
    Bump(slot);
    ++inUseCount;
    return {index, slot.version};
  }

  /// Ends the use of slot `index`: its keys go stale at once. The slot is not taken
  /// again before `Recycle`, so its value may still be read meanwhile. Does nothing
  /// to a slot not in use.
  void Retire(std::uint32_t index) {
    Slot& slot = slots[index];
    if (!slot.inUse) return;
    slot.inUse = false;
    Bump(slot);
    --inUseCount;
  }
  /// Lets `Take` have the retired slot `index` again. Once per `Retire`.
  void Recycle(std::uint32_t index) { freeSlots.push_back(index); }
  /// `Retire` and `Recycle` at once. Does nothing to a slot not in use.
  void Free(std::uint32_t index) {
    if (!slots[index].inUse) return;
    Retire(index);
    Recycle(index);
  }

  /// The value the key names, or nullptr when its use has ended (or it never named one).
  T* Find(SlotKey key) {
    if (key.index >= slots.size()) return nullptr;
    Slot& slot = slots[key.index];
    return slot.inUse && slot.version == key.version ? &slot.value : nullptr;
  }
  const T* Find(SlotKey key) const {
    if (key.index >= slots.size()) return nullptr;
    const Slot& slot = slots[key.index];
    return slot.inUse && slot.version == key.version ? &slot.value : nullptr;
  }

  bool InUse(std::uint32_t index) const { return index < slots.size() && slots[index].inUse; }
  /// The key of the current use of slot `index` (stale once it ends).
  SlotKey KeyOf(std::uint32_t index) const { return {index, slots[index].version}; }
  /// The value of slot `index`, in use or not.
  T& operator[](std::uint32_t index) { return slots[index].value; }
  const T& operator[](std::uint32_t index) const { return slots[index].value; }

  /// Slots made so far, in use or not; indices run from 0 to Size() − 1.
  std::size_t Size() const { return slots.size(); }
  std::size_t InUseCount() const { return inUseCount; }
  std::size_t FreeCount() const { return freeSlots.size(); }

  /// Makes slots until there are `count` in all, so that taking that many allocates
  /// nothing more. The new slots are taken only once the freed ones are used up, as a
  /// table without them would have made them: which slot a `Take` gets never depends on
  /// how far ahead the table was readied.
  void Reserve(std::size_t count) {
    if (count <= slots.size()) return;
    // The free list can hold every slot, so ending a use never allocates.
    if (freeSlots.capacity() < count) freeSlots.reserve(std::max(count, freeSlots.capacity() * 2));
    const std::size_t first = slots.size();
    if (slots.capacity() < count) slots.reserve(std::max(count, slots.capacity() * 2));
    slots.resize(count);
    const std::size_t freed = freeSlots.size();
    for (std::size_t i = count; i-- > first;) freeSlots.push_back(static_cast<std::uint32_t>(i));
    std::rotate(freeSlots.begin(), freeSlots.begin() + static_cast<std::ptrdiff_t>(freed), freeSlots.end());
  }

 private:
  struct Slot {
    T value{};
    std::uint32_t version = 0;
    bool inUse = false;
  };
  static void Bump(Slot& slot) {
    if (++slot.version == 0) slot.version = 1;  // 0 is kept for "never in use"
  }

  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::size_t inUseCount = 0;
};

}  // namespace engine
