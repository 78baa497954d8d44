#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Settings files name a value by the path of object members that leads to it, joined by
/// dots: "save.keyFactor" is member "keyFactor" of the top-level member "save".
class DottedKey {
 public:
  /// The value at `key` inside `root` (an nlohmann JSON document of either kind), or
  /// nullptr when a part is missing or a step on the way is not an object. The pointer
  /// is into `root` and lives as long as it is not changed.
  template <class Json>
  static const Json* Find(const Json& root, std::string_view key) {
    const Json* at = &root;
    for (std::size_t start = 0;;) {
      const std::size_t dot = key.find('.', start);
      const std::string_view part = key.substr(start, dot == std::string_view::npos ? dot : dot - start);
      if (!at->is_object()) return nullptr;
      const auto it = at->find(std::string(part));
      if (it == at->end()) return nullptr;
      at = &*it;
      if (dot == std::string_view::npos) return at;
      start = dot + 1;
    }
  }
};

}  // namespace engine
