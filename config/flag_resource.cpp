/*
 * Resolves a country code to its flag picture, with a map in front of a linear scan.
 */
#include "config/flag_resource.hpp"

#include <algorithm>

std::shared_ptr<engine::Texture> FlagResource::GetFlag(std::string_view countryCode) {
  if (auto cached = cache.find(countryCode); cached != cache.end()) return cached->second;
  const auto match = std::find_if(flags.begin(), flags.end(),
                                  [countryCode](const auto& flag) { return flag && flag->Name() == countryCode; });
  auto picture = match != flags.end() ? *match : unknownFlag;
  // Misses are kept too, as the unknownFlag of that moment.
  cache.emplace(std::string(countryCode), picture);
  return picture;
}
