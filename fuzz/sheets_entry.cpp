#include "config/config_error.hpp"
#include "config/deserializer.hpp"
#include "config/serializable_set.hpp"

#include <nlohmann/json.hpp>
#include "fuzz/fuzz_entries.hpp"

#include <string>

namespace fuzz {

// The input is the config asset's text. Promises: a bad asset is refused with ConfigError
// (naming the sheet, row and column), never another fault; one that is read builds its
// tables or is refused the same way, and a set read writes back to text that reads the same.
void SheetsInput(std::string_view bytes) {
  constexpr const char* TARGET = "sheets";
  SerializableSet set;
  try {
    set = SerializableSet::Parse(bytes, "fuzz input");
  } catch (const ConfigError& e) {
    Expect(std::string_view(e.what()).find("fuzz input") != std::string_view::npos, TARGET,
           std::string("the refusal does not name the asset: ") + e.what());
    return;
  }
  const std::string text = set.ToJson().dump();
  Expect(SerializableSet::Parse(text, "written back").ToJson().dump() == text, TARGET,
         "a read asset written back reads differently: " + text);
  try {
    Deserializer::Deserialize(set);
  } catch (const ConfigError&) {
  }
}

}  // namespace fuzz
