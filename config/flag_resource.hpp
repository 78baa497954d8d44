#pragma once

#include "engine/render/texture.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Flag pictures by country code (the `country` column of the opponent identities).
/// Filled by the authored content and kept for the whole run. Main thread only.
class FlagResource {
 public:
  /// The picture whose name equals `countryCode` exactly (case-sensitive), the first
  /// such in `flags`; `unknownFlag` when there is none. Each code is searched once and
  /// then served from the cache (so changing `flags` afterwards does not change it).
  std::shared_ptr<engine::Texture> GetFlag(std::string_view countryCode);

  /// Picture for codes without a flag of their own.
  std::shared_ptr<engine::Texture> unknownFlag;
  /// One picture per country, each named exactly by its code.
  std::vector<std::shared_ptr<engine::Texture>> flags;

 private:
  std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> cache;
};
