#pragma once

#include <any>
#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <type_traits>

/// A number that can hand out its plain value without saying which type it is.
class IEncryptedType {
 public:
  virtual ~IEncryptedType() = default;
  /// The plain value, boxed (an int32_t, float, int64_t or double).
  virtual std::any Decrypt() const = 0;
};

/// A number kept scrambled in memory, so that a memory scanner does not find the plain value:
/// the stored field is the value's bits XOR a fixed key, and every read XORs them back.
/// `Plain` is the number's type, `Raw` the same-sized signed integer the bits are kept in.
/// Built explicitly from a plain value; reads back to `Plain` implicitly.
template <class Plain, class Raw, Raw Key>
class EncryptedNumber final : public IEncryptedType {
  static_assert(sizeof(Plain) == sizeof(Raw) && std::is_signed_v<Raw>);

 public:
  static constexpr Raw KEY = Key;

  EncryptedNumber() : EncryptedNumber(Plain{}) {}
  explicit EncryptedNumber(Plain value) : encryptedValue(std::bit_cast<Raw>(value) ^ KEY) {}

  /// The plain value of a raw scrambled field (as `EncryptedValue()` returns it).
  static Plain Decrypt(Raw raw) { return std::bit_cast<Plain>(static_cast<Raw>(raw ^ KEY)); }

  std::any Decrypt() const override { return Value(); }
  Plain Value() const { return Decrypt(encryptedValue); }
  operator Plain() const { return Value(); }

  /// The scrambled field as stored.
  Raw EncryptedValue() const { return encryptedValue; }

  /// The plain value as text: integers in decimal, reals in the shortest form that reads back
  /// exactly ("inf", "-inf", "nan" for the special values).
  std::string ToString() const {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, Value());
    return std::string(buffer, result.ptr);
  }

 private:
  Raw encryptedValue;
};

using EncryptedInt = EncryptedNumber<std::int32_t, std::int32_t, std::int32_t{0x5A3C96E1}>;
using EncryptedFloat = EncryptedNumber<float, std::int32_t, std::int32_t{0x2D7B14C9}>;
using EncryptedLong = EncryptedNumber<std::int64_t, std::int64_t, std::int64_t{0x3E91A7C45B20D68F}>;
using EncryptedDouble = EncryptedNumber<double, std::int64_t, std::int64_t{0x71C3E58A09B42D6B}>;
