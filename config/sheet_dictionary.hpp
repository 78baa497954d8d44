#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

/// The key-to-row map of one sheet. Walking it visits the rows in the order they were inserted
/// (the asset's order), while the smallest and largest keys are found through an ordered index.
/// Rows are shared and read-only: a consumer that keeps a row keeps it alive even after the
/// table has been rebuilt.
template <class Key, class Row>
class SheetDictionary {
 public:
  using RowPtr = std::shared_ptr<const Row>;
  using Entry = std::pair<Key, RowPtr>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  /// Adds `row` under `key`. Returns false, and changes nothing, when the key is already present.
  /// A null row is a programming error and throws std::invalid_argument.
  bool Insert(Key key, RowPtr row) {
    if (!row) throw std::invalid_argument("SheetDictionary::Insert: null row");
    auto [where, added] = index.try_emplace(key, entries.size());
    if (!added) return false;
    entries.emplace_back(std::move(key), std::move(row));
    return true;
  }

  /// The row under `key`, or an empty pointer.
  RowPtr Find(const Key& key) const {
    auto where = index.find(key);
    return where == index.end() ? RowPtr{} : entries[where->second].second;
  }

  bool Contains(const Key& key) const { return index.contains(key); }
  std::size_t Size() const { return entries.size(); }
  bool Empty() const { return entries.empty(); }

  /// The row with the smallest / largest key; empty pointers when the map is empty.
  RowPtr Smallest() const { return Empty() ? RowPtr{} : entries[index.begin()->second].second; }
  RowPtr Largest() const { return Empty() ? RowPtr{} : entries[index.rbegin()->second].second; }

  /// Rows in insertion order.
  const_iterator begin() const { return entries.begin(); }
  const_iterator end() const { return entries.end(); }

 private:
  std::vector<Entry> entries;
  std::map<Key, std::size_t> index;  // key -> position in entries
};
