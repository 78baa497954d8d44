#pragma once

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

/// Writes into `folder` an asset folder equal to `assets` but for the overrides in its
/// configuration asset (the other files are linked, not copied). Throws std::runtime_error
/// naming the override whose sheet, row or column the asset does not have, or whose value
/// the column does not take.
void WriteOverriddenAssets(const std::filesystem::path& assets, const std::vector<SheetOverride>& overrides,
                           const std::filesystem::path& folder);

}  // namespace app
