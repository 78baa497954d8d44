#pragma once

#include <string>
#include <typeinfo>

namespace Quilnar {

/// The readable name of a type without its namespaces or enclosing classes,
/// e.g. "GameManager" for `Game::GameManager` (template arguments are kept whole).
std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string SimpleTypeName() {
  return SimpleTypeName(typeid(T));
}

}  // namespace Quilnar
