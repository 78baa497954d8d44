/*
 * Reads the configuration asset from JSON into typed rows and writes it back, both driven by the
 * column list of each row type. Load fetches the file's text, Parse builds the JSON tree while a
 * guard rejects repeated names, and FromJson checks the shape and fills one vector per sheet. A
 * wrong shape or value ends in a ConfigError naming the origin and the place, while unknown sheets
 * and columns are only logged.
 */
#include "config/serializable_set.hpp"

#include "config/config_error.hpp"
#include "engine/core/log.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>

namespace {

using nlohmann::json;

// In bytes of dumped JSON, quotes included; the three dots come on top, so at most 43 are shown.
constexpr std::size_t MAX_SHOWN_VALUE = 40;

// "a string "abc"", "a number 2.5": what was found instead, short enough for one log line.
std::string Describe(const json& value) {
  if (value.is_null()) return "null";
  std::string text = value.dump();
  if (text.size() > MAX_SHOWN_VALUE) text = text.substr(0, MAX_SHOWN_VALUE) + "...";
  return std::string(value.type_name()) + " " + text;
}

[[noreturn]] void Fail(std::string_view origin, const std::string& where, const std::string& problem) {
  throw ConfigError(std::string(origin) + ": " + where + ": " + problem);
}

std::int32_t ReadInt(const json& value, std::string_view origin, const std::string& where) {
  // The parser stores non-negative whole numbers as unsigned, and is_number_integer is true for
  // them as well, so this test comes first. Comparing before the cast matters: 4294967297 would
  // otherwise narrow to 1.
  if (value.is_number_unsigned()) {
    auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      Fail(origin, where, "the number " + value.dump() + " does not fit a 32-bit integer");
    }
    return static_cast<std::int32_t>(number);
  }
  // Negative numbers from parsed text arrive here. A value written as 5.0 is stored as a real, so
  // it matches neither branch and is refused.
  if (value.is_number_integer()) {
    auto number = value.get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
      Fail(origin, where, "the number " + value.dump() + " does not fit a 32-bit integer");
    }
    return static_cast<std::int32_t>(number);
  }
  Fail(origin, where, "expected a whole number, found " + Describe(value));
}

float ReadFloat(const json& value, std::string_view origin, const std::string& where) {
  if (!value.is_number()) Fail(origin, where, "expected a number, found " + Describe(value));
  double number = value.get<double>();
  // NaN compares false with any bound, so the range test alone would let it through. The range is
  // checked as a double, before the cast: 1e39 is finite there but too large for a float.
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
    Fail(origin, where, "the number " + value.dump() + " is out of the 32-bit float range");
  }
  return static_cast<float>(number);
}

std::string ReadText(const json& value, std::string_view origin, const std::string& where) {
  if (!value.is_string()) Fail(origin, where, "expected a text, found " + Describe(value));
  return value.get<std::string>();
}

template <class Row>
Row ReadRow(const json& object, std::string_view origin, std::string_view sheet, std::size_t index) {
  if (!object.is_object()) {
    Fail(origin, ConfigWhere(sheet, index), "a row must be an object of columns, found " + Describe(object));
  }
  Row row;
  for (const SheetColumn<Row>& column : Row::Columns()) {
    const std::string where = ConfigWhere(sheet, index, column.name);
    auto found = object.find(column.name);
    if (found == object.end()) Fail(origin, where, "the column is missing");
    // The variant holds a pointer to member, whose field type picks the reader at compile time.
    // Whatever is neither int32 nor float is read as text, so a new field type needs its own
    // branch.
    std::visit(
        [&](auto member) {
          using Field = std::remove_reference_t<decltype(row.*member)>;
          if constexpr (std::is_same_v<Field, std::int32_t>) {
            row.*member = ReadInt(*found, origin, where);
          } else if constexpr (std::is_same_v<Field, float>) {
            row.*member = ReadFloat(*found, origin, where);
          } else {
            row.*member = ReadText(*found, origin, where);
          }
        },
        column.member);
  }
  for (const auto& [name, value] : object.items()) {
    bool known = false;
    for (const SheetColumn<Row>& column : Row::Columns()) known = known || column.name == name;
    if (!known) {
      engine::Log::Warning(std::string(origin) + ": " + ConfigWhere(sheet, index, name) +
                           ": not a column of " + std::string(Row::SHEET_NAME) + "; ignored");
    }
  }
  return row;
}

template <class Row>
void ReadSheet(const json& asset, std::string_view origin, std::string_view sheet, std::vector<Row>& rows) {
  auto found = asset.find(sheet);
  if (found == asset.end()) Fail(origin, ConfigWhere(sheet), "the sheet is missing");
  if (!found->is_array()) Fail(origin, ConfigWhere(sheet), "a sheet must be an array of rows, found " + Describe(*found));
  // A bad row throws with the vector partly filled; FromJson passes vectors of a local set, so the
  // caller gets no half-read sheet.
  rows.clear();
  rows.reserve(found->size());
  for (std::size_t index = 0; index < found->size(); ++index) {
    rows.push_back(ReadRow<Row>((*found)[index], origin, sheet, index));
  }
}

template <class Row>
nlohmann::ordered_json WriteRow(const Row& row) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const SheetColumn<Row>& column : Row::Columns()) {
    // The ordered object keeps insertion order, so members follow Columns(). A float is widened to
    // double, so 0.1f is written as 0.10000000149011612 and reads back as the same float.
    std::visit([&](auto member) { object[std::string(column.name)] = row.*member; }, column.member);
  }
  return object;
}

// nlohmann keeps the last of two members with one name; in a sheet that silently drops a value,
// so the parse follows the document's nesting and refuses a name given twice in one object.
class DuplicateMemberGuard {
 public:
  explicit DuplicateMemberGuard(std::string_view origin) : origin(origin) {}

  bool operator()(json::parse_event_t event, const json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start: frames.push_back({true, {}, 0, {}}); break;
      case json::parse_event_t::array_start: frames.push_back({false, {}, 0, {}}); break;
      case json::parse_event_t::key: OnKey(parsed.get<std::string>()); break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        // The closed container is popped first, so that it counts as an element of its parent: the
        // end of row 0 moves the sheet's array from index 0 to 1.
        frames.pop_back();
        CountElement();
        break;
      case json::parse_event_t::value: CountElement(); break;
    }
    // True keeps the element in the tree; false would drop it.
    return true;
  }

 private:
  struct Frame {
    bool isObject;
    std::string key;    // current member name (objects)
    std::size_t index;  // current element index (arrays)
    // Belongs to one open object, so the same column in two rows is no duplicate.
    std::set<std::string> names;
  };

  void CountElement() {
    if (!frames.empty() && !frames.back().isObject) ++frames.back().index;
  }

  void OnKey(const std::string& name) {
    Frame& frame = frames.back();
    if (!frame.names.insert(name).second) {
      if (frames.size() == 1) Fail(origin, ConfigWhere(name), "the sheet is given twice");
      // Three open frames with an array in the middle are the asset, a sheet and a row. A second
      // "speed" in a sheet's third row is reported as row 2, since two rows have closed before it.
      if (frames.size() == 3 && !frames[1].isObject) {
        Fail(origin, ConfigWhere(frames[0].key, frames[1].index, name), "the column is given twice in one row");
      }
      Fail(origin, "at " + Path() + ", member \"" + name + "\"", "the member is given twice");
    }
    frame.key = name;
  }

  // Joins the current key of each open object and the index of each open array, giving text such
  // as /ItemSettingSheet/0/magnetTime.
  std::string Path() const {
    std::string path;
    for (const Frame& frame : frames) {
      if (frame.isObject) {
        if (!frame.key.empty()) path += "/" + frame.key;
      } else {
        path += "/" + std::to_string(frame.index);
      }
    }
    return path.empty() ? "/" : path;
  }

  std::string origin;
  std::vector<Frame> frames;
};

}  // namespace

// Takes a finished tree, in which repeated names have already collapsed into one, so only Parse
// can detect them.
SerializableSet SerializableSet::FromJson(const json& asset, std::string_view origin) {
  if (!asset.is_object()) {
    throw ConfigError(std::string(origin) + ": the asset must be an object of sheets, found " + Describe(asset));
  }
  SerializableSet set;
  std::set<std::string, std::less<>> known;
  ForEachSheet(set, [&](std::string_view sheet, auto& rows) {
    ReadSheet(asset, origin, sheet, rows);
    known.emplace(sheet);
  });
  // Runs after ForEachSheet has collected the names of the sheets, so what remains unmatched is
  // extra and does not stop the load.
  for (const auto& [name, value] : asset.items()) {
    if (!known.contains(name)) {
      engine::Log::Warning(std::string(origin) + ": " + ConfigWhere(name) + ": not a sheet of the game; ignored");
    }
  }
  return set;
}

SerializableSet SerializableSet::Parse(std::string_view text, std::string_view origin) {
  DuplicateMemberGuard guard(origin);
  json asset;
  // Only the library's own exceptions are rewrapped; a ConfigError thrown by the guard passes
  // through with its place intact.
  try {
    asset = json::parse(
        text.begin(), text.end(),
        [&guard](int /*depth*/, json::parse_event_t event, json& parsed) { return guard(event, parsed); });
  } catch (const json::exception& error) {
    throw ConfigError(std::string(origin) + ": not valid JSON: " + error.what());
  }
  return FromJson(asset, origin);
}

SerializableSet SerializableSet::Load(const std::filesystem::path& path) {
  // Binary mode hands the bytes to the parser without newline translation.
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ConfigError("config asset \"" + path.string() + "\": cannot be opened");
  std::ostringstream text;
  text << file.rdbuf();
  // An empty file sets the fail bit on the text stream, not the bad bit here, so it goes on to
  // Parse and is refused there as invalid JSON.
  if (file.bad()) throw ConfigError("config asset \"" + path.string() + "\": cannot be read");
  return Parse(text.str(), "config asset \"" + path.string() + "\"");
}

// Writes sheets in ForEachSheet order and rows in vector order, in the layout FromJson accepts.
nlohmann::ordered_json SerializableSet::ToJson() const {
  nlohmann::ordered_json asset = nlohmann::ordered_json::object();
  ForEachSheet(*this, [&](std::string_view sheet, const auto& rows) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& row : rows) array.push_back(WriteRow(row));
    asset[std::string(sheet)] = std::move(array);
  });
  return asset;
}
