#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

/// A configuration asset or table that cannot be used: bad JSON, a missing or mistyped column,
/// a duplicate or missing key, an empty sheet. The message names the sheet, the row (its index
/// in the asset's array) and the column wherever they are known, so the caller can log it as is
/// and refuse to start the match.
class ConfigError : public std::runtime_error {
 public:
  explicit ConfigError(const std::string& message) : std::runtime_error(message) {}
};

/// `Get(key, DefaultReturnKind::Exception)` for a key that has no row.
class SheetKeyNotFound : public ConfigError {
 public:
  explicit SheetKeyNotFound(const std::string& message) : ConfigError(message) {}
};

/// Text that says where in the asset a problem lies, for example
/// `sheet "GameSettings", row 3, column "trainSpeed"`. Parts left empty are omitted.
std::string ConfigWhere(std::string_view sheet, std::optional<std::size_t> row = std::nullopt,
                        std::string_view column = {});
