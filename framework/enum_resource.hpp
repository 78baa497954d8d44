#pragma once

#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/enum_values.hpp"

namespace Quilnar {

/// A table with one item per value of an enumeration, in the enumeration's
/// declaration order (`EnumValues<TEnum>`), filled by the scene's designer: e.g. the
/// icon of each skill. `items` is plain data; the lookups check it is long enough.
template <ListedEnum TEnum, class TItem>
class EnumResource {
 public:
  /// One per value of TEnum, in declaration order.
  std::vector<TItem> items;

  /// Every value of TEnum in declaration order.
  static constexpr const auto& Keys() { return EnumValues<TEnum>::values; }
  const std::vector<TItem>& Values() const { return items; }
  /// The number of items (which should equal the number of keys).
  int Count() const { return static_cast<int>(items.size()); }

  /// The item at the value's position among `Keys()`. Throws std::out_of_range naming
  /// the position and the item count when the value is not a key or has no item.
  const TItem& Get(TEnum value) const { return items[Position(value)]; }
  TItem& Get(TEnum value) { return items[Position(value)]; }
  const TItem& operator[](TEnum value) const { return Get(value); }
  TItem& operator[](TEnum value) { return Get(value); }

  /// (key, item) pairs in `Keys()` order: `for (const auto& [key, item] : table)`.
  class Iterator {
   public:
    using value_type = std::pair<TEnum, const TItem&>;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const EnumResource* table, std::size_t index) : table(table), index(index) {}
    value_type operator*() const { return {Keys()[index], table->Get(Keys()[index])}; }
    Iterator& operator++() {
      ++index;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++index;
      return before;
    }
    bool operator==(const Iterator& other) const { return index == other.index; }

   private:
    const EnumResource* table = nullptr;
    std::size_t index = 0;
  };
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, Keys().size()); }

 private:
  std::size_t Position(TEnum value) const {
    const std::size_t index = EnumIndex(value);
    if (index >= Keys().size())
      throw std::out_of_range("EnumResource: the value " + std::to_string(static_cast<long long>(value)) +
                              " is not one of the enumeration's listed values");
    if (index >= items.size())
      throw std::out_of_range("EnumResource: no item for the value at position " + std::to_string(index) + " (" +
                              std::to_string(items.size()) + " items for " + std::to_string(Keys().size()) +
                              " values)");
    return index;
  }
};

}  // namespace Quilnar
