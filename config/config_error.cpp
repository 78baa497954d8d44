/*
 * Joins the known parts of a position with commas; row 0 is still printed, because the test is
 * whether a row was given.
 */
#include "config/config_error.hpp"

std::string ConfigWhere(std::string_view sheet, std::optional<std::size_t> row, std::string_view column) {
  std::string text;
  auto append = [&text](const std::string& part) {
    if (!text.empty()) text += ", ";
    text += part;
  };
  if (!sheet.empty()) append("sheet \"" + std::string(sheet) + "\"");
  if (row) append("row " + std::to_string(*row));
  if (!column.empty()) append("column \"" + std::string(column) + "\"");
  return text;
}
