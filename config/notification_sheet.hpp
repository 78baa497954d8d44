#pragma once

#include "config/sheet_column.hpp"
#include "config/sheet_table.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// Texts of the local reminder notifications; every row is used, in a shuffled order.
struct NotificationSheet : SheetTable<NotificationSheet, std::int32_t> {
  static constexpr std::string_view SHEET_NAME = "NotificationSheet";
  static constexpr std::string_view KEY_COLUMN = "id";

  std::int32_t id = 0;
  std::string title;
  std::string text;

  std::int32_t SheetKey() const { return id; }

  /// Columns in asset order, the key first.
  static const auto& Columns() {
    using S = NotificationSheet;
    static const auto COLUMNS = std::to_array<SheetColumn<S>>({
        {"id", &S::id},
        {"title", &S::title},
        {"text", &S::text},
    });
    return COLUMNS;
  }
};
