/*
 * Builds the save cipher's key and initialisation vector from four build settings.
 * FromBuildSettings has each table and factor checked for size and range before the constructor
 * runs, so a bad setting throws and no Key is made. The constructor itself checks nothing and just
 * multiplies, and the destructor wipes the results.
 */
#include "framework/key.hpp"

#include "engine/core/build_settings.hpp"

#include <openssl/crypto.h>

#include <string>
#include <vector>

namespace Quilnar {
namespace {

template <std::size_t N>
std::array<std::uint8_t, N> ReadTable(const engine::BuildSettings& settings, const char* name) {
  const std::vector<int> values = settings.IntList(name);
  if (values.size() != N)
    throw engine::BuildSettingsError(std::string(engine::BuildSettings::FILE_NAME) + ": \"" + name + "\" must hold " + std::to_string(N) +
                                     " numbers, it holds " + std::to_string(values.size()));
  std::array<std::uint8_t, N> table{};
  for (std::size_t i = 0; i < N; ++i) {
    // Checked before the cast, which would otherwise wrap silently: 256 would become 0 and give a
    // different key.
    if (values[i] < 0 || values[i] > 255)
      throw engine::BuildSettingsError(std::string(engine::BuildSettings::FILE_NAME) + ": \"" + name + "\" item " + std::to_string(i) +
                                       " is " + std::to_string(values[i]) + ", not a byte (0 to 255)");
    table[i] = static_cast<std::uint8_t>(values[i]);
  }
  return table;
}

// A factor of 0 would turn the whole table into zeros, so it is refused with the rest.
std::uint8_t ReadFactor(const engine::BuildSettings& settings, const char* name) {
  const int value = settings.Int(name);
  if (value < 1 || value > 255)
    throw engine::BuildSettingsError(std::string(engine::BuildSettings::FILE_NAME) + ": \"" + name + "\" is " + std::to_string(value) +
                                     ", it must be 1 to 255");
  return static_cast<std::uint8_t>(value);
}

}  // namespace

Key::Key(const std::array<std::uint8_t, KEY_BYTES>& keyTable, const std::array<std::uint8_t, VECTOR_BYTES>& vectorTable,
         std::uint8_t keyFactor, std::uint8_t vectorFactor) {
  // The product is computed as int (at most 255 * 255 = 65025) and the cast keeps its low byte:
  // 200 * 3 = 600 becomes 88.
  for (std::size_t i = 0; i < KEY_BYTES; ++i) key[i] = static_cast<std::uint8_t>(keyTable[i] * keyFactor);
  for (std::size_t i = 0; i < VECTOR_BYTES; ++i) vector[i] = static_cast<std::uint8_t>(vectorTable[i] * vectorFactor);
}

Key::~Key() {
  // A plain memset on an object about to die may be optimised away; OPENSSL_cleanse is not.
  OPENSSL_cleanse(key.data(), key.size());
  OPENSSL_cleanse(vector.data(), vector.size());
}

Key Key::FromBuildSettings(const engine::BuildSettings& settings) {
  return Key(ReadTable<KEY_BYTES>(settings, "save.keyTable"), ReadTable<VECTOR_BYTES>(settings, "save.vectorTable"),
             ReadFactor(settings, "save.keyFactor"), ReadFactor(settings, "save.vectorFactor"));
}

}  // namespace Quilnar
