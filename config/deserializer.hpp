#pragma once

#include "config/serializable_set.hpp"

/// Turns the shipped asset into the ten class-wide sheet tables.
class Deserializer {
 public:
  /// Builds every sheet's key-to-row map (rows in asset order) and installs them with each sheet's
  /// `SetDictionary`. Before anything is installed the whole asset is checked: no sheet empty, no
  /// key twice in a sheet, no empty `tier` text, and every key the game fetches with `Exception`
  /// present (id 0 of the four settings sheets, pack 1 of the coin shop, the four rarity prices).
  /// A problem throws `ConfigError` naming the sheet, the row index and the key column, and leaves
  /// every table exactly as it was, so a failed reload never mixes old and new tables.
  static void Deserialize(const SerializableSet& set);
};
