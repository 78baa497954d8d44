#pragma once

#include "config/serializable_set.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace app {

/// One `--set Sheet.row.column=value`: the sheet by its name in the asset (`DifficultyLevels`)
/// or its own (`DifficultyLevelSheet`), the row by its key, the value as JSON (a bare word is
/// taken as text).
struct SheetOverride {
  std::string text;  ///< as given
  std::string sheet;
  std::string row;
  std::string column;
  nlohmann::json value;
};

/// Throws std::runtime_error when `text` is not Sheet.row.column=value.
SheetOverride ParseOverride(const std::string& text);

/// The configuration asset under `assets` with `overrides` applied, checked as a match's start
/// checks it (column types, empty sheets, a key named twice), so a run the game would refuse is
/// refused before any match is played. Installs the checked sheet tables in this process.
/// Throws std::runtime_error naming the override whose sheet, row or column the asset does not
/// have, or what the game refuses in the changed sheets.
SerializableSet OverriddenSheets(const std::filesystem::path& assets, const std::vector<SheetOverride>& overrides);

/// Writes into `folder` an asset folder equal to `assets` but with `sheets` as its configuration
/// asset (the other files are linked, not copied). Throws std::runtime_error naming the file that
/// cannot be written.
void WriteOverriddenAssets(const std::filesystem::path& assets, const SerializableSet& sheets,
                           const std::filesystem::path& folder);

}  // namespace app
