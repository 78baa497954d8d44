#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {
class BuildSettings;
}

namespace Quilnar {

/// The material of the save files' cipher: a 32-byte key table and a 16-byte vector
/// table, each multiplied byte by byte (modulo 256) by a one-byte factor. The tables
/// and factors are fixed per build, so only a build with the same four values reads
/// the files another one wrote. The derived bytes are wiped when the object goes.
class Key {
 public:
  static constexpr std::size_t KEY_BYTES = 32;
  static constexpr std::size_t VECTOR_BYTES = 16;

  /// Takes the raw tables and factors and derives the cipher key and vector from them.
  Key(const std::array<std::uint8_t, KEY_BYTES>& keyTable, const std::array<std::uint8_t, VECTOR_BYTES>& vectorTable,
      std::uint8_t keyFactor, std::uint8_t vectorFactor);
  ~Key();
  Key(const Key&) = default;
  Key& operator=(const Key&) = default;

  /// Reads "save.keyTable" (32 numbers 0–255), "save.vectorTable" (16 numbers 0–255),
  /// "save.keyFactor" and "save.vectorFactor" (1–255). Throws engine::BuildSettingsError
  /// naming the setting when one is missing or out of range.
  static Key FromBuildSettings(const engine::BuildSettings& settings);

  /// The AES-256 key: every byte of the key table times the key factor.
  const std::array<std::uint8_t, KEY_BYTES>& CipherKey() const { return key; }
  /// The CBC initialisation vector: every byte of the vector table times the vector factor.
  const std::array<std::uint8_t, VECTOR_BYTES>& CipherVector() const { return vector; }

 private:
  std::array<std::uint8_t, KEY_BYTES> key{};
  std::array<std::uint8_t, VECTOR_BYTES> vector{};
};

}  // namespace Quilnar
