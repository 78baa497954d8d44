/*
 * Asks the C++ ABI for a type's readable name, and cuts the leading scopes off that text for the
 * short form.
 */
#include "framework/type_name.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Quilnar {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle mallocs its result, so free must release it.
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? demangled.get() : type.name();
}

std::string SimpleTypeName(const std::type_info& type) {
  const std::string full = FullTypeName(type);
  // Cut at the last "::" outside template brackets.
  std::size_t start = 0;
  // std::vector<Game::Item> gives vector<Game::Item>: the inner "::" sits at depth 1.
  int depth = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    if (full[i] == '<')
      ++depth;
    else if (full[i] == '>')
      --depth;
    else if (depth == 0 && full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':')
      start = i + 2;
  }
  return full.substr(start);
}

}  // namespace Quilnar
