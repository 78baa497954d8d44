#pragma once

#include "config/config_error.hpp"
#include "config/default_return_kind.hpp"
#include "config/sheet_dictionary.hpp"

#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

/// The class-wide lookup table every configuration sheet carries. A sheet derives from
/// `SheetTable<ItsRow, ItsKey>` and thereby gets its own table, separate from every other sheet's.
/// The row type provides `SHEET_NAME`, `KEY_COLUMN` and `Key SheetKey() const`.
///
/// Ownership: the table holds its rows through `std::shared_ptr<const Row>` and hands out copies
/// of those pointers, so a row fetched once (the match controller keeps three for its lifetime)
/// stays valid and unchanged even when the tables are rebuilt. Main thread only.
template <class Row, class Key>
class SheetTable {
 public:
  using KeyType = Key;
  using RowPtr = std::shared_ptr<const Row>;
  using Dictionary = SheetDictionary<Key, Row>;

  /// The row under `key`. For a missing key: `Exception` throws `SheetKeyNotFound`, `FirstValue`
  /// and `LastValue` give the row with the smallest / largest key, `Null` (and any value outside
  /// the enumeration) gives an empty pointer. Before any table was installed the fallbacks are
  /// empty pointers too.
  static RowPtr Get(const Key& key, DefaultReturnKind defaultReturnKind) {
    const State& state = Current();
    if (RowPtr row = state.dictionary.Find(key)) return row;
    switch (defaultReturnKind) {
      case DefaultReturnKind::Exception: throw SheetKeyNotFound(MissingKeyMessage(key));
      case DefaultReturnKind::FirstValue: return state.first;
      case DefaultReturnKind::LastValue: return state.last;
      case DefaultReturnKind::Null: break;
    }
    return {};
  }

  /// The current key-to-row map, rows in asset order. The reference stays valid until the next
  /// `SetDictionary`.
  static const Dictionary& GetDictionary() { return Current().dictionary; }

  /// Installs `dic` as the table and recomputes `FirstValue` and `LastValue`. An empty map has no
  /// first or last row: it throws `ConfigError` and leaves the current table as it was.
  static void SetDictionary(Dictionary dic) {
    if (dic.Empty()) throw ConfigError(std::string(Row::SHEET_NAME) + ": cannot install an empty table");
    State& state = Current();
    state.first = dic.Smallest();
    state.last = dic.Largest();
    state.dictionary = std::move(dic);
  }

  /// The row with the smallest key (empty before the first `SetDictionary`). Copy the pointer to
  /// keep the row beyond the next `SetDictionary`.
  static const RowPtr& FirstValue() { return Current().first; }
  /// The row with the largest key (empty before the first `SetDictionary`).
  static const RowPtr& LastValue() { return Current().last; }

 private:
  struct State {
    Dictionary dictionary;
    RowPtr first;
    RowPtr last;
  };

  // Created empty on first use, so no sheet depends on static initialisation order.
  static State& Current() {
    static State state;
    return state;
  }

  static std::string MissingKeyMessage(const Key& key) {
    std::ostringstream text;
    text << Row::SHEET_NAME << ": no row with " << Row::KEY_COLUMN << " ";
    if constexpr (std::is_same_v<Key, std::string>) {
      text << '"' << key << '"';
    } else {
      text << key;
    }
    return text.str();
  }
};
