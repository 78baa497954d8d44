#pragma once

#include <string>
#include <typeinfo>

namespace Quilnar {

/// The readable name of a type without its namespaces or enclosing classes,
/// e.g. "GameManager" for `Game::GameManager` (template arguments are kept whole).
std::string SimpleTypeName(const std::type_info& type);
/// The readable name of a type with its namespaces, e.g. "Game::GameManager".
std::string FullTypeName(const std::type_info& type);

template <class T>
std::string SimpleTypeName() {
  return SimpleTypeName(typeid(T));
}
template <class T>
std::string FullTypeName() {
  return FullTypeName(typeid(T));
}

}  // namespace Quilnar
