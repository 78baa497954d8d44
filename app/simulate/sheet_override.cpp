/*
 * Turns `--set` texts into changed configuration sheets. ParseOverride splits a text into its
 * parts; OverriddenSheets loads the asset as JSON, puts the value into the cell that FindCell
 * finds, then converts the JSON back to typed sheets and runs them through the deserializer.
 * Working on JSON lets a cell be addressed by text names, while the way back to typed rows catches
 * a value of the wrong type. WriteOverriddenAssets then puts the result in a folder that another
 * process can load.
 */
#include "app/simulate/sheet_override.hpp"

#include "config/deserializer.hpp"
#include "config/serializable_set.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace app {
namespace {

constexpr const char* CONFIG_FILE = "config.json";

struct SheetNames {
  std::string field;
  std::string own;
  std::string keyColumn;
};

// Calls ForEachSheet on an empty set because only the row types matter: the names are constants of
// each Row type, so no row is needed.
std::vector<SheetNames> KnownSheets() {
  std::vector<SheetNames> names;
  const SerializableSet none;
  SerializableSet::ForEachSheet(none, [&](std::string_view field, const auto& rows) {
    using Row = typename std::decay_t<decltype(rows)>::value_type;
    names.push_back({std::string(field), std::string(Row::SHEET_NAME), std::string(Row::KEY_COLUMN)});
  });
  return names;
}

// dump() would put quotes round a text key, which the user does not type. A number key 3 gives
// "3".
std::string KeyText(const nlohmann::json& key) { return key.is_string() ? key.get<std::string>() : key.dump(); }

// Returns a reference into `asset`, so the caller's assignment changes the asset itself. The first
// row with the key is taken.
nlohmann::ordered_json& FindCell(nlohmann::ordered_json& asset, const SheetOverride& o) {
  const std::vector<SheetNames> sheets = KnownSheets();
  const SheetNames* sheet = nullptr;
  std::string known;
  for (const SheetNames& s : sheets) {
    if (o.sheet == s.field || o.sheet == s.own) sheet = &s;
    known += (known.empty() ? "" : ", ") + s.field;
  }
  if (!sheet) throw std::runtime_error("--set " + o.text + ": no sheet '" + o.sheet + "' (sheets: " + known + ")");
  for (auto& row : asset[sheet->field]) {
    if (!row.contains(sheet->keyColumn) || KeyText(row[sheet->keyColumn]) != o.row) continue;
    // Checked first because operator[] on a missing column would add it instead of failing.
    if (!row.contains(o.column)) {
      std::string columns;
      for (const auto& [name, value] : row.items()) columns += (columns.empty() ? "" : ", ") + name;
      throw std::runtime_error("--set " + o.text + ": " + sheet->field + " has no column '" + o.column +
                               "' (columns: " + columns + ")");
    }
    return row[o.column];
  }
  throw std::runtime_error("--set " + o.text + ": " + sheet->field + " has no row with " + sheet->keyColumn + " " +
                           o.row);
}

}  // namespace

SheetOverride ParseOverride(const std::string& text) {
  SheetOverride o;
  o.text = text;
  const std::size_t equals = text.find('=');
  const std::size_t first = text.find('.');
  // Searches backwards from the equals sign, so dots in the value are no separators and dots in
  // the row key are kept: `A.b.c.d=1.5` has first 1, last 5 and equals 7, giving sheet "A", row
  // "b.c" and column "d".
  const std::size_t last = equals == std::string::npos ? std::string::npos : text.rfind('.', equals);
  if (equals == std::string::npos || first == std::string::npos || last == first || first == 0 ||
      last + 1 == equals || first + 1 == last)
    throw std::runtime_error("--set '" + text + "' is not Sheet.row.column=value");
  o.sheet = text.substr(0, first);
  o.row = text.substr(first + 1, last - first - 1);
  o.column = text.substr(last + 1, equals - last - 1);
  const std::string value = text.substr(equals + 1);
  // Text that is not JSON comes back as discarded instead of throwing. So 1.5 becomes a number,
  // and digits meant as text need JSON quotes.
  o.value = nlohmann::json::parse(value, nullptr, false);
  if (o.value.is_discarded()) o.value = value;
  return o;
}

SerializableSet OverriddenSheets(const std::filesystem::path& assets, const std::vector<SheetOverride>& overrides) {
  nlohmann::ordered_json asset = SerializableSet::Load(assets / CONFIG_FILE).ToJson();
  // Applied in the order given, so the later of two overrides of one cell wins.
  for (const SheetOverride& o : overrides) FindCell(asset, o) = o.value;
  SerializableSet sheets;
  try {
    sheets = SerializableSet::FromJson(nlohmann::json(asset), "the overridden config asset");
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("--set: a value does not fit its column: ") + e.what());
  }
  try {
    Deserializer::Deserialize(sheets);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("--set: the game would refuse the changed sheets: ") + e.what());
  }
  return sheets;
}

void WriteOverriddenAssets(const std::filesystem::path& assets, const SerializableSet& sheets,
                           const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  // The links need absolute targets, since a relative one would be resolved from `folder`. The
  // configuration file is not linked, or the write below would go through the link into the source
  // asset.
  for (const auto& entry : std::filesystem::directory_iterator(assets))
    if (entry.path().filename() != CONFIG_FILE)
      std::filesystem::create_symlink(std::filesystem::absolute(entry.path()), folder / entry.path().filename());
  std::ofstream out(folder / CONFIG_FILE);
  out << sheets.ToJson().dump(2) << "\n";
  if (!out) throw std::runtime_error("cannot write " + (folder / CONFIG_FILE).string());
}

}  // namespace app
